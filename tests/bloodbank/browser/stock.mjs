// The bag stock walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens "03.01. Cadastro/Estoque" from the menu, enters a bag,
// discards it, cancels the discard and traces the bag; after each step the health
// database the server holds is read.
// Usage: node stock.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const { byName, textIs, focusIn, rowsOf, answerBox, showTab, enter, menu } = screenHelpers(page);
const rows = () => rowsOf('dbgLista');
const stock = page.locator('.web-window', { has: page.locator('[data-name="dbeCD_BOLSA"]') });
const today = new Date();
const isoToday = [today.getFullYear(), String(today.getMonth() + 1).padStart(2, '0'),
  String(today.getDate()).padStart(2, '0')].join('-');

let server = null;
// The rows of a SELECT on the health database the server holds.
const query = (sql) => server.query('health', sql);
// Clicks the list's row of the bag and waits until it is the current one.
async function selectBag(code) {
  await waitInPage(page, `${code} listed`, (c) => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')]
    .some((tr) => tr.querySelector('td')?.textContent === c), code,
  () => document.querySelector('[data-name="dbgLista"]')?.textContent, 15000);
  const codes = (await rows()).map((r) => r.split('|')[0]);
  const at = codes.indexOf(code);
  assert.ok(at >= 0, `${code} listed in ${codes}`);
  await byName('dbgLista').locator('tbody tr').nth(at).click();
  await textIs('lblRegistro', `${at + 1}/${codes.length}`);
}
async function search(status) {
  await showTab('pgcPrincipal', 'Visualizar');
  await byName('cbStatus').locator('select').selectOption({ label: status });
  await byName('btnPesquisa').click();
}

const steps = [
  ['the stock opens from the menu with its demo bags in stock', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await enter();
    await menu('03. Gestão de Bolsas', 'Bs_Entrada_Bolsa');
    await stock.waitFor();
    assert.equal(await stock.locator('.web-title-text').first().textContent(), '.: Gestão de Bolsas');
    const inStock = (await query("SELECT CD_BOLSA FROM BS_BOLSA WHERE FLG_STATUS = 'E' ORDER BY CD_BOLSA")).flat();
    assert.ok(inStock.length > 0, 'the demo has bags in stock');
    await byName('btnPesquisa').click();
    await textIs('lblRegistro', `1/${inStock.length}`);
    assert.deepEqual((await rows()).map((r) => r.split('|')[0]).sort(), inStock);
  }],
  ['a new bag is entered in stock', async () => {
    await byName('btnIncluir').click();
    await focusIn('dbeCD_BOLSA');
    await page.keyboard.type('w0000000001');
    await byName('dbeCD_ORIGEM').locator('input').fill('1');
    await byName('dbeCD_ABORH').locator('input').fill('o+');
    await byName('dbeCD_TIPO_COMPONENTE').locator('input').fill('ch');
    await byName('dbeVOLUME').locator('input').fill('250');
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    const [row] = await query("SELECT FLG_STATUS, DT_EXCLUSAO, CD_ORIGEM, CD_ABORH, CD_TIPO_COMPONENTE FROM BS_BOLSA "
      + "WHERE CD_BOLSA = 'W0000000001'");
    assert.deepEqual(row, ['E', null, '1', 'O+', 'CH']);
  }],
  ['"Desprezar" discards it with today\'s date', async () => {
    await byName('btnExcluir').click();
    await answerBox('Deseja excluir/desprezar a bolsa W0000000001 ?');
    await focusIn('dbeDT_EXCLUSAO');
    await textIs('lblStatusBolsa', 'Detalhes do Desprezo.');
    await byName('dbeCD_TIPO_EXCLUSAO').locator('input').fill('1');
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    const [row] = await query("SELECT FLG_STATUS, DT_EXCLUSAO, CD_TIPO_EXCLUSAO FROM BS_BOLSA "
      + "WHERE CD_BOLSA = 'W0000000001'");
    assert.deepEqual(row, ['D', isoToday, '1']);
  }],
  ['"Cancelar Desprezo" puts it back in stock without the exclusion data', async () => {
    await search('[D] - Desprezada');
    await selectBag('W0000000001');
    await byName('btnCancelarDesprezo').click();
    await answerBox('Confirma cancelamento do Desprezo desta Bolsa? Se você cancelar a bolsa voltará para o estoque.');
    const [row] = await query("SELECT FLG_STATUS, DT_EXCLUSAO, CD_TIPO_EXCLUSAO FROM BS_BOLSA "
      + "WHERE CD_BOLSA = 'W0000000001'");
    assert.deepEqual(row, ['E', null, null]);
  }],
  ['"Rastrear" shows the bag and no requisition of the unit holds it', async () => {
    await search('[E] - Em Estoque');
    await selectBag('W0000000001');
    await byName('btnRastreabilidade').click();
    const trace = page.locator('.web-window', { has: page.locator('[data-name="dbgReq"]') });
    await trace.waitFor();
    await waitInPage(page, 'the traced bag', () =>
      [...document.querySelectorAll('[data-name="dbeCD_BOLSA"] input')].pop()?.value === 'W0000000001');
    assert.equal(await trace.locator('[data-name="dbgReq"] tbody tr').count(), 0);
    assert.deepEqual(await query("SELECT COUNT(*) FROM BS_REQ_BOLSA WHERE CD_BOLSA = 'W0000000001'"), [['0']]);
    await page.keyboard.press('Escape');
    await trace.waitFor({ state: 'detached' });
    await byName('btnSair').click();
    await stock.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
