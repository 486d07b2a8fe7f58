// A blood-bank reference register walked in Debian's Chromium (headless, through
// playwright-core): the development run's user 1 opens the surgery types from the menu's
// "Tabelas Auxiliares", lists them, inserts one with its code left at 0 and sees the code
// the save drew, then prints the list: the viewer shows a PDF of the session with the
// register's title and the new row. "Sair" leaves the viewer and the register.
// Usage: node registers.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser();
const { byName, textIs, valueIs, focusIn, box, showTab, enter } = screenHelpers(page);
const rows = () => byName('dbgLista').locator('tbody tr').evaluateAll(
  (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent).join('|')));
const register = page.locator('.web-window', { has: page.locator('[data-name="dbeCD_TIPO_CIRURGIA"]') });
const scratch = mkdtempSync(path.join(tmpdir(), 'registers-walk-'));

let server = null;
let address = '';
const steps = [
  ['the surgery types from the menu list their rows', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await enter();
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '01. Cadastros' }).click();
    await page.locator('li[data-name="mnuTabelas_Auxiliares"]').hover();
    await page.locator('li[data-name="Bs_Cad_Tp_Cirurgia"]').click();
    await register.waitFor();
    assert.equal(await register.locator('.web-title-text').textContent(), '.: Cadastro de Tipos de Cirurgias');
    await focusIn('edNome');
    await page.keyboard.press('Enter');
    await textIs('lblRegistro', '1/2');
    assert.deepEqual((await rows()).sort(), ['1|ELETIVA', '2|URGENCIA']);
  }],
  ['"Inserir" with the code left at 0: the save shows the code it drew', async () => {
    await byName('btnIncluir').click();
    await focusIn('dbeCD_TIPO_CIRURGIA');
    await valueIs('dbeCD_TIPO_CIRURGIA', '0');
    await byName('dbeDE_TIPO_CIRURGIA').locator('input').fill('cardiaca');
    await byName('btnSalvar').click();
    await box.waitFor();
    assert.equal(await box.locator('[data-name="text"]').textContent(), 'Registro salvo com sucesso!');
    await box.locator('[data-name="button1"]').click();
    await box.waitFor({ state: 'detached' });
    await valueIs('dbeCD_TIPO_CIRURGIA', '3');
    await valueIs('dbeDE_TIPO_CIRURGIA', 'CARDIACA');
    await showTab('pgcPrincipal', 'Visualizar');
    await textIs('lblRegistro', '3/3');
    assert.deepEqual((await rows()).sort(), ['1|ELETIVA', '2|URGENCIA', '3|CARDIACA']);
    assert.deepEqual(await server.query('health', 'SELECT CD_TIPO_CIRURGIA, DE_TIPO_CIRURGIA FROM BS_TIPO_CIRURGIA '
      + 'WHERE CD_TIPO_CIRURGIA > 2'), [['3', 'CARDIACA']]);
  }],
  ['"Imprimir" shows the list as a PDF of the session', async () => {
    await byName('btnImprimir').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 15000);
    address = new URL(await page.evaluate(
      () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src')), page.url()).pathname;
    const answer = await context.request.get(`http://127.0.0.1:${server.port}${address}`);
    assert.equal(answer.status(), 200);
    assert.equal(answer.headers()['content-type'], 'application/pdf');
    const file = path.join(scratch, 'lista.pdf');
    writeFileSync(file, await answer.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    assert.match(text, /Relação de Tipos de Cirurgia/);
    assert.match(text, /3\s+CARDIACA/);
    assert.match(text, /Quantidade:\s+3/);
    assert.match(text, /Emitido em \d\d\/\d\d\/\d{4} \d\d:\d\d:\d\d/);
  }],
  ['"Sair" leaves the viewer, then the register', async () => {
    await byName('btnSair').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await byName('btnSair').click();
    await register.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
