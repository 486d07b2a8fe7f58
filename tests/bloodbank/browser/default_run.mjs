// The development run as a newcomer starts it (`bancosangue design`, its databases made by
// the run itself, its sessions on the ordinary database login of its settings), walked in
// Debian's Chromium: a requisition for patient 1 asks for red cells typed into the
// components grid, reserves the demo bag B0000000002 typed into the reservation grid, is
// saved, and the bag is installed. The database is read once the run has stopped.
// Usage: node default_run.mjs <path of bancosangue>

import assert from 'node:assert/strict';
import { startDefaultRun, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const bag = 'B0000000002';
const { page, failures, close } = await openBrowser();
const { byName, valueIs, showTab, answerBox, enter, menu } = screenHelpers(page);
const firstCells = (grid, expected, column = 0) => waitInPage(page, `${grid} shows ${expected}`,
  ([g, e, c]) => JSON.stringify([...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
    ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.querySelectorAll('td')[c]?.textContent)) === e,
  [grid, JSON.stringify(expected), column], ([g]) => [...document.querySelectorAll(`[data-name="${g}"] tbody tr`)]
    .map((tr) => tr.textContent), 15000);
// Types `text` into the cell of the grid's first row and column `column`, and leaves it.
const typeInCell = async (grid, column, text) => {
  await byName(grid).locator('tbody tr').first().locator('td').nth(column).click();
  const editor = byName(grid).locator('.web-grid-editor');
  await editor.waitFor();
  await editor.fill(text);
  await editor.press('Enter');
};
const today = new Date().toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });

let run = null;
const steps = [
  ['the development run makes its databases and serves the unit chooser', async () => {
    run = await startDefaultRun(binary);
    await page.goto(`http://127.0.0.1:${run.port}/`);
    await enter();
    await menu('03. Gestão de Bolsas', 'Bs_Requisicao');
    await byName('btnIncluir').click();
  }],
  ['patient 1, and red cells typed into the components grid', async () => {
    await byName('dbeNMATRICULA').locator('input').fill('1');
    await page.keyboard.press('Tab');
    await valueIs('dbeNOME', 'JOSE CARLOS DE OLIVEIRA');
    await showTab('pgcCadastro', 'Componentes Solicitados');
    await byName('sbComponentes_Incluir').click();
    await typeInCell('dbgComponentes', 0, 'CH');
    await firstCells('dbgComponentes', ['CH']);
  }],
  ['the bag typed into the reservation grid, and "Salvar"', async () => {
    await showTab('pgcCadastro', 'Reserva de Bolsas');
    await byName('sbBolsas_Incluir').click();
    await typeInCell('dbgBolsas', 0, bag);
    // The bag's lookup fills its component.
    await firstCells('dbgBolsas', ['CH'], 1);
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
  }],
  ['the bag installed today', async () => {
    await byName('btnInstalar').click();
    await firstCells('dbgInstalarDesprezarBolsas', ['R']);
    await byName('btnInstalarBolsa').click();
    await byName('dbeDATA_INSTALACAO').locator('input').fill(today);
    await page.keyboard.press('Tab');
    await byName('btnConfirmarInstalacao').click();
    await byName('btnConfirmarInstalacao').waitFor({ state: 'hidden' });
    await firstCells('dbgInstalarDesprezarBolsas', ['I']);
    assert.equal(await page.locator('.web-window.box').count(), 0, 'no message: the database took every write');
  }],
  ['the database holds the installed line and bag', async () => {
    await stopServer(run.child);
    const rows = run.query(`SELECT RB.FLG_STATUS_BOLSA, B.FLG_STATUS, R.FLG_STATUS_REQ FROM BS_REQ_BOLSA RB
      JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA
      JOIN BS_REQUISICAO R ON R.CD_UNIDADE = RB.CD_UNIDADE AND R.CD_REQUISICAO = RB.CD_REQUISICAO
      WHERE RB.CD_BOLSA = '${bag}' AND RB.FLG_STATUS_BOLSA <> 'E'`);
    assert.deepEqual(rows, [['I', 'I', 'A']]);
  }],
];

const failed = await runSteps(steps, failures);
if (run) {
  await stopServer(run.child);
  run.remove();
}
await close();
process.exit(failed ? 1 : 0);
