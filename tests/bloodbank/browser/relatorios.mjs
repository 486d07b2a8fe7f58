// The stock report walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens "Relação de Estoque de Bolsas" from the menu, empties the
// first date (every bag in stock, whatever its expiry) and prints: the viewer shows a PDF
// of the session with the demo's bags in stock and the two summaries. "Sair" leaves the
// viewer, "Cancelar" the report.
// Usage: node relatorios.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser();
const { byName, enter, menu } = screenHelpers(page);
const report = page.locator('.web-window', { has: page.locator('[data-name="cbReservadas"]') });
const scratch = mkdtempSync(path.join(tmpdir(), 'relatorios-walk-'));

let server = null;
const steps = [
  ['the stock report from the menu, with this month as its period', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await enter();
    await menu('04. Relatórios', 'Bs_Rel_Bolsas_Estoque');
    await report.waitFor();
    assert.equal(await report.locator('.web-title-text').textContent(), '.: Relação de Estoque de Bolsas');
    const today = new Date();
    const two = (n) => String(n).padStart(2, '0');
    assert.equal(await byName('edData1').locator('input').inputValue(),
      `01/${two(today.getMonth() + 1)}/${today.getFullYear()}`);
  }],
  ['with the first date emptied "Imprimir" shows every bag in stock as a PDF of the session', async () => {
    await byName('edData1').locator('input').fill('');
    await byName('edData1').locator('input').press('Tab');
    await byName('btnImprimir').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 30000);
    const address = new URL(await page.evaluate(
      () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src')), page.url()).pathname;
    const answer = await context.request.get(`http://127.0.0.1:${server.port}${address}`);
    assert.equal(answer.status(), 200);
    assert.equal(answer.headers()['content-type'], 'application/pdf');
    const file = path.join(scratch, 'estoque.pdf');
    writeFileSync(file, await answer.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    assert.match(text, /RELAÇÃO DE ESTOQUE DE BOLSAS/);
    assert.match(text, /B0000000003/);
    assert.match(text, /B0000024004/);
    assert.doesNotMatch(text, /B0000024003/); // reserved: not without the check box
    assert.match(text, /Resumo de Bolsas por ABO Rh/);
    assert.match(text, /Resumo de Bolsas por Tipo de Componente/);
    assert.match(text, /Impresso em: \d\d\/\d\d\/\d{4} \d\d:\d\d:\d\d/);
    assert.match(text, /Impresso por: \S+/);
  }],
  ['"Sair" leaves the viewer, "Cancelar" the report', async () => {
    await byName('btnSair').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await byName('btnCancelar').click();
    await report.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
