// The print road walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens the users list from the menu (the print tests' list
// screen, in place of the users register that is not built yet) and prints it. The viewer
// shows the PDF of the origin's stored default layout: its frame's address is a file of
// the session's cache folder, whose bytes the session gets and another browser does not.
// "Sair" closes the viewer and the list is back.
// Usage: node impressao.mjs <path of impressao_server>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser();
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const frameSource = () => document.querySelector('[data-name="fmeRelatorio"] iframe')?.getAttribute('src') || '';
const scratch = mkdtempSync(path.join(tmpdir(), 'impressao-walk-'));

let server = null;
let address = '';
const steps = [
  ['user 1 chooses a unit and opens the users list from the menu', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Usuario"]').click();
    await byName('dbgLista').locator('tbody tr').nth(2).waitFor({ timeout: 15000 });
  }],
  ['"Imprimir" opens the viewer on a file of the session', async () => {
    await byName('btnImprimir').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 15000);
    const titles = await page.locator('.web-window .web-title-text').allTextContents();
    assert.equal(titles.at(-1), 'Visualizar Relatório');
    const session = await page.evaluate(() => sessionStorage.getItem('web-session'));
    address = new URL(await page.evaluate(frameSource), page.url()).pathname;
    assert.match(address, new RegExp(`^/cache/${session}/rpt_usuarios-\\d{6}\\.\\d{3}\\.pdf$`));
    // The window has no close icon: "Sair" is the way out.
    assert.equal(await page.locator('.bs-maximizado .web-close').count(), 0);
  }],
  ['the address serves the session its PDF, printed from the stored default layout', async () => {
    const answer = await context.request.get(`http://127.0.0.1:${server.port}${address}`);
    assert.equal(answer.status(), 200);
    assert.equal(answer.headers()['content-type'], 'application/pdf');
    const bytes = await answer.body();
    assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
    const file = path.join(scratch, 'impressao.pdf');
    writeFileSync(file, bytes);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    assert.match(text, /LISTA DE USUÁRIOS DO HEMOCENTRO/);
    assert.match(text, /MARIA DA SILVA SOUZA/);
    assert.match(text, /Impresso por: admin/);
  }],
  ['another browser does not get it', async () => {
    const stranger = await fetch(`http://127.0.0.1:${server.port}${address}`);
    assert.equal(stranger.status, 404);
  }],
  ['"Sair" closes the viewer and the list is back', async () => {
    await byName('btnSair').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    assert.equal(await byName('dbgLista').locator('tbody tr').count(), 3);
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
