// A report program's result walked in Debian's Chromium (headless, through playwright-core):
// the development run's user 1 fetches the result the report database holds for him; the
// viewer shows it in its frame from the session's cache folder; "Salvar Arquivo" then
// "Salvar para .PDF" downloads it as "download.pdf", the same bytes; "Sair" closes the
// viewer.
// Usage: node resultado.mjs <path of resultado_server>

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser();
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const frameSource = () => document.querySelector('[data-name="UniURLFrame1"] iframe')?.getAttribute('src') || '';

let server = null;
let served = null;
const steps = [
  ['user 1 fetches his result and the viewer shows it', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Usuario"]').click();
    await byName('btnResultado').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="UniURLFrame1"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 15000);
    const titles = await page.locator('.web-window .web-title-text').allTextContents();
    assert.equal(titles.at(-1), 'Visualizar Relatório');
    const session = await page.evaluate(() => sessionStorage.getItem('web-session'));
    const address = new URL(await page.evaluate(frameSource), page.url()).pathname;
    assert.equal(address, `/cache/${session}/ficha_cadastral.pdf`);
    const answer = await context.request.get(`http://127.0.0.1:${server.port}${address}`);
    assert.equal(answer.status(), 200);
    served = await answer.body();
    assert.equal(served.subarray(0, 5).toString('latin1'), '%PDF-');
  }],
  ['"Salvar para .PDF" downloads it as download.pdf', async () => {
    await byName('bntSave').click();
    const item = page.getByRole('menuitem', { name: 'Salvar para .PDF' });
    await item.waitFor();
    // No converter is installed: the PDF is all there is to save.
    assert.equal(await page.getByRole('menuitem', { name: 'Salvar para .DOC' }).count(), 0);
    const [download] = await Promise.all([page.waitForEvent('download'), item.click()]);
    assert.equal(download.suggestedFilename(), 'download.pdf');
    assert.deepEqual(readFileSync(await download.path()), served);
  }],
  ['"Sair" closes the viewer', async () => {
    await byName('btnSair').click();
    await byName('UniURLFrame1').waitFor({ state: 'detached' });
    await byName('btnResultado').waitFor();
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
