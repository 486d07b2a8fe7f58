// axe-core over a page of a browser walk: no serious or critical violation may appear.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const axeSource = readFileSync(path.join(root, 'files/js/node_modules/axe-core/axe.min.js'), 'utf8');

// Runs axe over `selector` (the whole page by default) and fails naming `what` on serious
// or critical findings.
export async function checkAccessibility(page, what, selector = 'body') {
  // Evaluated through the driver, which the page's script policy does not restrict.
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
  const result = await page.evaluate((s) => window.axe.run(s, { resultTypes: ['violations'] }), selector);
  const grave = result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  assert.deepEqual(grave.map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')}`), [],
    `${what}: accessibility violations`);
}
