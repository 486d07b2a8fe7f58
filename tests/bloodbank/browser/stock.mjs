// The bag stock walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens "03.01. Cadastro/Estoque" from the menu, enters a bag,
// discards it, cancels the discard and traces the bag; after each step the health
// database is asked what it holds (the walk's server answers SELECTs on its input).
// Usage: node stock.mjs <path of bloodbank_stock_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const textIs = (name, text) => waitInPage(page, `${name} shows "${text}"`,
  ([n, t]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent === t, [name, text],
  ([n]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent, 15000);
const focusIn = (name) => waitInPage(page, `focus in ${name}`,
  (n) => !!document.activeElement?.closest(`[data-name="${n}"]`), name,
  () => document.activeElement?.closest('[data-name]')?.dataset.name, 15000);
const rows = () => byName('dbgLista').locator('tbody tr').evaluateAll(
  (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent).join('|')));
const box = page.locator('.web-window.box');
const stock = page.locator('.web-window', { has: page.locator('[data-name="dbeCD_BOLSA"]') });
const today = new Date();
const isoToday = [today.getFullYear(), String(today.getMonth() + 1).padStart(2, '0'),
  String(today.getDate()).padStart(2, '0')].join('-');

let server = null;
let answered = 0;
// The rows of a SELECT on the health database, as the server answers it.
async function query(sql) {
  const before = answered;
  server.child.stdin.write(`${sql}\n`);
  const deadline = Date.now() + 15000;
  for (;;) {
    const answers = server.output().split('\n').filter((l) => l.startsWith('rows ') || l.startsWith('error '));
    if (answers.length > before) {
      answered = before + 1;
      const line = answers[before];
      if (line.startsWith('error ')) throw new Error(line);
      return JSON.parse(line.slice(5));
    }
    if (Date.now() > deadline) throw new Error(`no answer to ${sql}`);
    await new Promise((resolve) => server.child.stdout.once('data', resolve));
  }
}
async function answerBox(text, button = 'button1') {
  await box.waitFor();
  assert.equal(await box.locator('[data-name="text"]').textContent(), text);
  await box.locator(`[data-name="${button}"]`).click();
  await box.waitFor({ state: 'detached' });
}
async function search(status) {
  await byName('pgcPrincipal').locator('[role="tab"]', { hasText: 'Visualizar' }).click();
  await byName('cbStatus').locator('select').selectOption({ label: status });
  await byName('btnPesquisa').click();
}

const steps = [
  ['the stock opens from the menu with its demo bags in stock', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await textIs('lblUsuario', 'Usuário: ADMINISTRADOR DO SISTEMA');
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '03. Gestão de Bolsas' }).click();
    await page.locator('li[data-name="Bs_Entrada_Bolsa"]').click();
    await stock.waitFor();
    assert.equal(await stock.locator('.web-title-text').first().textContent(), '.: Gestão de Bolsas');
    await byName('btnPesquisa').click();
    await textIs('lblRegistro', '1/3');
    assert.deepEqual((await rows()).map((r) => r.split('|')[0]), ['B0000000001', 'B0000000002', 'B0000000003']);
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
    await textIs('lblRegistro', '1/1');
    await byName('btnCancelarDesprezo').click();
    await answerBox('Confirma cancelamento do Desprezo desta Bolsa? Se você cancelar a bolsa voltará para o estoque.');
    const [row] = await query("SELECT FLG_STATUS, DT_EXCLUSAO, CD_TIPO_EXCLUSAO FROM BS_BOLSA "
      + "WHERE CD_BOLSA = 'W0000000001'");
    assert.deepEqual(row, ['E', null, null]);
  }],
  ['"Rastrear" shows the bag and no requisition of the unit holds it', async () => {
    await search('[E] - Em Estoque');
    await textIs('lblRegistro', '1/4');
    assert.deepEqual((await rows()).map((r) => r.split('|')[0]),
      ['B0000000001', 'B0000000002', 'B0000000003', 'W0000000001']);
    await byName('dbgLista').locator('tbody tr').nth(3).click();
    await textIs('lblRegistro', '4/4');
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
