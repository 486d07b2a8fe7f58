// A transfusion requisition walked in Debian's Chromium (headless, through playwright-core):
// the development run's user 1 opens the requisitions from the menu, inserts one for
// patient 1, asks for red cells through the component search (F2), reserves the demo bag
// B0000000002 through the bag search (F2) and saves; then installs the bag, goes back
// ("Voltar") and finalises with the occurrences. After each step the database the server
// holds is read, and after each save the screen's list shows what was written.
// Usage: node requisitions.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const { byName, valueIs, rowsOf, showTab, answerBox, enter, menu } = screenHelpers(page);
const rowsAre = (grid, expected) => waitInPage(page, `${grid} shows ${expected}`,
  ([g, e]) => JSON.stringify([...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
    ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.querySelector('td')?.textContent)) === e,
  [grid, JSON.stringify(expected)], ([g]) => [...document.querySelectorAll(`[data-name="${g}"] tbody tr`)]
    .map((tr) => tr.textContent), 15000);
const screen = page.locator('.web-window', { has: page.locator('[data-name="dbeNMATRICULA"]') });
const today = new Date().toLocaleDateString('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric' });

let server = null;
let number = '';
const health = (sql) => server.query('health', sql);
const lineAndBag = () => health(`SELECT RB.FLG_STATUS_BOLSA, B.FLG_STATUS, B.DT_INSTALACAO FROM BS_REQ_BOLSA RB
  JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA WHERE RB.CD_UNIDADE = 1 AND RB.CD_REQUISICAO = ${number}`);
const listShows = (row) => waitInPage(page, `the list shows ${row}`,
  (r) => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].some(
    (tr) => [...tr.querySelectorAll('td')].slice(0, 2).map((td) => td.textContent).join('|') === r),
  row, () => document.querySelector('[data-name="dbgLista"]')?.textContent, 15000);
const steps = [
  ['the requisitions open from the menu with nothing listed', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await enter();
    await menu('03. Gestão de Bolsas', 'Bs_Requisicao');
    await screen.waitFor();
    assert.equal(await screen.locator('.web-title-text').first().textContent(),
      '.: Requisição de Procedimento Hemoterápico');
    assert.deepEqual(await rowsOf('dbgLista'), []);
  }],
  ['"Inserir" and patient 1: the patient band fills', async () => {
    await byName('btnIncluir').click();
    await byName('dbeNMATRICULA').locator('input').fill('1');
    await page.keyboard.press('Tab');
    await valueIs('dbeNOME', 'JOSE CARLOS DE OLIVEIRA');
  }],
  ['a component through F2 in the components grid', async () => {
    await showTab('pgcCadastro', 'Componentes Solicitados');
    await byName('dbgComponentes').locator('table').focus();
    await page.keyboard.press('F2');
    const search = page.locator('.web-window', { has: page.locator('[data-name="edConteudo"]') });
    await search.waitFor();
    await search.locator('[data-name="edConteudo"] input').fill('CONCENTRADO DE HEM');
    await search.locator('[data-name="btnPesquisa"]').click();
    await search.locator('[data-name="dbgLista"] tbody tr').first().waitFor();
    await search.locator('[data-name="btnok"]').click();
    await search.waitFor({ state: 'detached' });
    await rowsAre('dbgComponentes', ['CH']);
  }],
  ['a bag reserved by F2 in the reservation grid', async () => {
    await showTab('pgcCadastro', 'Reserva de Bolsas');
    await byName('dbgBolsas').locator('table').focus();
    await page.keyboard.press('F2');
    const search = page.locator('.web-window', { has: page.locator('[data-name="edCodigoBolsa"]') });
    await search.waitFor();
    await search.locator('[data-name="edCodigoBolsa"] input').fill('B0000000002');
    await search.locator('[data-name="btnPesquisa"]').click();
    await search.locator('[data-name="dbgLista"] tbody tr').first().waitFor();
    await search.locator('[data-name="btnok"]').click();
    await search.waitFor({ state: 'detached' });
    await rowsAre('dbgBolsas', ['B0000000002']);
  }],
  ['"Salvar" writes the requisition with the next number of the unit and reserves the bag', async () => {
    const [[last]] = await health('SELECT MAX(CD_REQUISICAO) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1');
    number = String(Number(last) + 1);
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    await listShows(`${number}|A`);
    assert.deepEqual(await health(`SELECT FLG_STATUS_REQ, NMATRICULA FROM BS_REQUISICAO
      WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${number}`), [['A', '1']]);
    assert.deepEqual(await lineAndBag(), [['R', 'R', null]]);
  }],
  ['"Instalar / Desprezar Bolsa", then the bag installed today', async () => {
    await byName('btnInstalar').click();
    await rowsAre('dbgInstalarDesprezarBolsas', ['R']);
    await byName('btnInstalarBolsa').click();
    await byName('dbeDATA_INSTALACAO').locator('input').fill(today);
    await page.keyboard.press('Tab');
    await byName('btnConfirmarInstalacao').click();
    // The grid shows the line's new status while it is edited: the save is done once the
    // install page has gone.
    await byName('btnConfirmarInstalacao').waitFor({ state: 'hidden' });
    await rowsAre('dbgInstalarDesprezarBolsas', ['I']);
    const [[line, bag, installed]] = await lineAndBag();
    assert.deepEqual([line, bag], ['I', 'I']);
    assert.ok(installed, 'the bag carries its installation date');
  }],
  ['"Voltar" offers the finalisation; "Finalizar" saves it with the occurrences', async () => {
    await byName('btnVoltar').click();
    await answerBox('Todas as Bolsas já foram lançadas! Deseja FINALIZAR esta requisição?');
    await byName('dbeREG_OCORRENCIA').locator('input').fill('Sem intercorrências.');
    await page.keyboard.press('Tab');
    await byName('btnFinalizarRegOcorrencia').click();
    await answerBox('Registro salvo com sucesso!');
    await showTab('pgcPrincipal', 'Visualizar');
    await byName('cbStatus').locator('select').selectOption({ label: 'Todas' });
    await byName('btnPesquisa').click();
    await listShows(`${number}|F`);
    assert.deepEqual(await health(`SELECT FLG_STATUS_REQ, REG_OCORRENCIA FROM BS_REQUISICAO
      WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${number}`), [['F', 'Sem intercorrências.']]);
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
