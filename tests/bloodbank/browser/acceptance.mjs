// A day of the blood bank walked in Debian's Chromium (headless, through playwright-core),
// on the development run over a fresh copy of the demo data: user 1 chooses the blood
// centre, registers a donor and his donation, enters four bags, serves a requisition from
// them (with the expired and the incompatible bag refused), prints its labels, installs,
// discards and returns its bags, finalises it, reopens it and finalises it again, traces
// and discards bags in the stock, prints the stock report and finds the audit rows of it
// all. Then two browsers race for one bag, and the receptionist meets what her profile
// forbids. After every step the databases the server holds are read.
// On a failure the output folder keeps a screenshot of each page, the browsers' console
// and the server's log.
// Usage: node acceptance.mjs <path of shell_server> [output folder]

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const output = process.argv[3] ?? mkdtempSync(path.join(tmpdir(), 'acceptance-'));
const scratch = mkdtempSync(path.join(tmpdir(), 'acceptance-pdf-'));

function day(offset) {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const two = (n) => String(n).padStart(2, '0');
  return { shown: `${two(d.getDate())}/${two(d.getMonth() + 1)}/${d.getFullYear()}`,
    stored: `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}` };
}
const today = day(0);

// ---- the screens' actions, for any page ----

function screens(page) {
  const { byName, textIs, valueIs, showTab, enter, menu, answerBox } = screenHelpers(page);
  const self = {
    page,
    byName,
    textIs,
    valueIs,
    // The first cells of a grid's rows, once they are `expected`.
    rowsAre: (grid, expected, column = 0) => waitInPage(page, `${grid} shows ${expected}`,
      ([g, e, c]) => JSON.stringify([...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
        ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.querySelectorAll('td')[c]?.textContent)) === e,
      [grid, JSON.stringify(expected), column], ([g]) => [...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
        ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.textContent), 15000),
    rows: (grid) => byName(grid).locator('tbody tr').evaluateAll(
      (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent))),
    tab: showTab,
    // The box on top says `text`; `button` answers it.
    answer: (text, button = 'OK') => answerBox(text, button),
    async fill(name, text) {
      await byName(name).locator('input').fill(text);
      await byName(name).locator('input').press('Tab');
    },
    choose: (name, label) => byName(name).locator('select').selectOption({ label }),
    enter,
    menu,
    // Down in `grid`: the line is posted and a new one follows.
    async nextLine(grid) {
      await byName(grid).locator('table').focus();
      await page.keyboard.press('ArrowDown');
    },
    // F2 in `grid` (in the cell's editor when one is open, as after Down) and the first row
    // the search dialog finds for `fields`.
    async searchByF2(grid, fields) {
      const inGrid = await page.evaluate((g) => !!document.activeElement?.closest(`[data-name="${g}"]`), grid);
      if (!inGrid) await byName(grid).locator('table').focus();
      await page.keyboard.press('F2');
      const name = Object.keys(fields)[0];
      const search = page.locator('.web-window', { has: page.locator(`[data-name="${name}"]`) });
      await search.waitFor();
      for (const [field, value] of Object.entries(fields)) await search.locator(`[data-name="${field}"] input`).fill(value);
      await search.locator('[data-name="btnPesquisa"]').click();
      await search.locator('[data-name="dbgLista"] tbody tr').first().waitFor();
      await search.locator('[data-name="btnok"]').click();
      await search.waitFor({ state: 'detached' });
    },
    // Clicks the row of `grid` whose cell `column` is `text` and waits until it is current.
    // `at` is the cell clicked: a read-only one keeps an editable grid's editors shut.
    async pick(grid, text, column = 0, at = column) {
      await waitInPage(page, `${text} in ${grid}`, ([g, t, c]) => [...[...document.querySelectorAll(`[data-name="${g}"]`)]
        .pop()?.querySelectorAll('tbody tr') ?? []].some((tr) => tr.querySelectorAll('td')[c]?.textContent === t),
      [grid, text, column], ([g]) => document.querySelector(`[data-name="${g}"]`)?.textContent, 15000);
      const index = (await self.rows(grid)).findIndex((r) => r[column] === text);
      await byName(grid).locator('tbody tr').nth(index).locator('td').nth(at).click();
      await waitInPage(page, `${text} current in ${grid}`, ([g, i]) => [...[...document.querySelectorAll(`[data-name="${g}"]`)]
        .pop().querySelectorAll('tbody tr')][i]?.classList.contains('current'), [grid, index]);
    },
    // The PDF the print viewer shows, as text (poppler's layout).
    async viewerText(file, port) {
      await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
        '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 30000);
      const address = new URL(await page.evaluate(
        () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src')), page.url()).pathname;
      const reply = await page.context().request.get(`http://127.0.0.1:${port}${address}`);
      assert.equal(reply.status(), 200);
      assert.equal(reply.headers()['content-type'], 'application/pdf');
      const pdf = path.join(scratch, file);
      writeFileSync(pdf, await reply.body());
      return execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    },
  };
  return self;
}

// ---- the browsers, the server and what a failure keeps ----

const browsers = [];
const consoleLines = [];
// A script error in any of the pages fails the run.
const pageErrors = [];
async function browser(label, options) {
  const opened = await openBrowser(options);
  opened.page.on('console', (m) => consoleLines.push(`[${label}] ${m.type()}: ${m.text()}`));
  opened.page.on('pageerror', (e) => {
    consoleLines.push(`[${label}] page error: ${e.message}`);
    pageErrors.push(`[${label}] page error: ${e.message}`);
  });
  browsers.push({ label, ...opened });
  return opened;
}
const servers = [];
async function server(mode) {
  const started = await startServer(binary, [mode]);
  servers.push(started);
  return started;
}
async function keepFailure() {
  mkdirSync(output, { recursive: true });
  for (const { label, page } of browsers)
    if (!page.isClosed()) await page.screenshot({ path: path.join(output, `${label}.png`), fullPage: true }).catch(() => {});
  writeFileSync(path.join(output, 'console.txt'), consoleLines.join('\n'));
  servers.forEach((s, i) => writeFileSync(path.join(output, `server-${i + 1}.log`), s.log()));
  console.log(`# kept in ${output}`);
}

const main = await browser('walk');
const ui = screens(main.page);
const { page, byName } = ui;
let design = null;
const health = (sql) => design.query('health', sql);
const audit = (sql) => design.query('log', sql);

// ---- what the walk makes ----

const donorName = 'WAGNER CHAVES';
const bags = ['W0000025001', 'W0000025002', 'W0000025003', 'W0000025004'];
const [installed, discarded, returned, expired] = bags;
const volumes = ['310', '290', '270', '250'];
const patient = 'JOSE CARLOS DE OLIVEIRA';
let donor = '';
let requisition = '';
let firstLog = 0;
// The audit rows the walk writes, by table and action: the donor; the donation saved and
// confirmed; four bags entered, one discarded in the stock and its discard cancelled;
// the requisition saved, finalised, reopened and finalised again, its component and its
// three lines reserved and then each used; and the user's choices on the search screens,
// kept in their preference row.
const EXPECTED_LOG = [
  ['BS_BOLSA', 'ALTEROU', '2'], ['BS_BOLSA', 'INCLUIU', '4'],
  ['BS_DOACAO', 'ALTEROU', '1'], ['BS_DOACAO', 'INCLUIU', '1'],
  ['BS_DOADOR', 'INCLUIU', '1'],
  ['BS_REQUISICAO', 'ALTEROU', '3'], ['BS_REQUISICAO', 'INCLUIU', '1'],
  ['BS_REQ_BOLSA', 'ALTEROU', '3'], ['BS_REQ_BOLSA', 'INCLUIU', '3'],
  ['BS_REQ_COMPONENTE', 'INCLUIU', '1'],
  ['USUARIO_PREFERENCIA', 'INCLUIU', '1'],
].sort((x, y) => x.join('|').localeCompare(y.join('|')));

const donorScreen = page.locator('.web-window', { has: page.locator('[data-name="dbcSTATUS"]') });
const donationScreen = page.locator('.web-window', { has: page.locator('[data-name="dbcFLG_SITUACAO"]') });
const stockScreen = page.locator('.web-window', { has: page.locator('[data-name="dbeCD_BOLSA"]') });
const requisitionScreen = (p) => p.locator('.web-window', { has: p.locator('[data-name="dbeNMATRICULA"]') });

const bagRow = (code) => health(`SELECT FLG_STATUS, DT_INSTALACAO, DT_EXCLUSAO, CD_TIPO_EXCLUSAO FROM BS_BOLSA
  WHERE CD_BOLSA = '${code}'`);
const lineAndBag = (code) => health(`SELECT RB.FLG_STATUS_BOLSA, B.FLG_STATUS FROM BS_REQ_BOLSA RB
  JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA
  WHERE RB.CD_UNIDADE = 1 AND RB.CD_REQUISICAO = ${requisition} AND RB.CD_BOLSA = '${code}'`);
const requisitionStatus = async () => (await health(`SELECT FLG_STATUS_REQ FROM BS_REQUISICAO
  WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${requisition}`)).flat();

// The stock screen's search by situation, and the bag chosen in its list.
async function stockBag(status, code) {
  await ui.tab('pgcPrincipal', 'Visualizar');
  await ui.choose('cbStatus', status);
  await byName('btnPesquisa').click();
  await ui.pick('dbgLista', code);
}
// The requisition's list with every situation, this walk's requisition current.
async function listRequisition() {
  await ui.tab('pgcPrincipal', 'Visualizar');
  await ui.choose('cbStatus', 'Todas');
  await byName('btnPesquisa').click();
  await ui.pick('dbgLista', requisition);
}
// "Voltar" on a requisition whose bags are all used: finalised with its occurrences.
async function finalise(occurrences) {
  await byName('btnVoltar').click();
  await ui.answer('Todas as Bolsas já foram lançadas! Deseja FINALIZAR esta requisição?', 'Sim');
  await byName('dbeREG_OCORRENCIA').locator('input').fill(occurrences);
  await page.keyboard.press('Tab');
  await byName('btnFinalizarRegOcorrencia').click();
  await ui.answer('Registro salvo com sucesso!');
  assert.deepEqual(await health(`SELECT FLG_STATUS_REQ, REG_OCORRENCIA FROM BS_REQUISICAO
    WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${requisition}`), [['F', occurrences]]);
}
// The bag of the use page's row `code` is posted by the page's "Confirmar".
async function useBag(code, button) {
  await ui.pick('dbgInstalarDesprezarBolsas', code, 1);
  await byName(button).click();
}

// "Confirmar" on the install or discard page: the line's status shows in the grid while it is
// still being edited, so the save is done once the page has gone back to the list.
async function confirmUse(button, status, code) {
  await byName(button).click();
  await byName(button).waitFor({ state: 'hidden' });
  await waitInPage(page, `line ${code} in status ${status}`, ([s, c]) => [...document.querySelectorAll(
    '[data-name="dbgInstalarDesprezarBolsas"] tbody tr')].some((tr) => tr.textContent.startsWith(s + c)), [status, code]);
}

const walk = [
  ['the development run: user 1 enters the blood centre', async () => {
    design = await server('design');
    [[firstLog]] = await audit('SELECT COALESCE(MAX(ID_LOG), 0) FROM LOG');
    await page.goto(`http://127.0.0.1:${design.port}/`);
    await ui.enter(0);
    await ui.textIs('lblUnidade_Atual', 'HEMOCENTRO MUNICIPAL');
  }],
  ['a donor "Inserir"-ed and saved with his drawn key and phonetic name', async () => {
    await ui.menu('01. Cadastros', 'Bs_Cad_Doador');
    await donorScreen.waitFor();
    await byName('btnIncluir').click();
    await ui.fill('dbeNOME', 'wagner chaves');
    await ui.choose('dbcSEXO', 'M');
    await ui.fill('dbeDATANASCIMENTO', '12/08/1988');
    await ui.choose('dbcSTATUS', 'Apto');
    await byName('btnSalvar').click();
    await ui.answer('Registro salvo com sucesso!');
    const rows = await health(`SELECT CD_DOADOR, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS FROM BS_DOADOR
      WHERE NOME = '${donorName}'`);
    assert.equal(rows.length, 1);
    donor = rows[0][0];
    assert.deepEqual(await health("SELECT ID FROM PK WHERE TABELA = 'BS_DOADOR'"), [[donor]]);
    assert.deepEqual(rows[0].slice(1), ['VAGNERXAVES', 'M', '1988-08-12', 'APTO                ']);
  }],
  ['"Nova Doação" scheduled, then confirmed from the history: next date 60 days on', async () => {
    const [[last]] = await health('SELECT MAX(CD_DOACAO) FROM BS_DOACAO WHERE CD_UNIDADE = 1');
    const number = String(Number(last) + 1);
    const scheduled = day(2);
    await ui.tab('pgcPrincipal', 'Visualizar');
    await ui.textIs('lblRegistro', '1/1');
    await byName('btnConfirmar').click();
    await ui.answer('Deseja cadastrar uma nova doação?', 'Sim');
    await donationScreen.waitFor();
    await ui.fill('dbeDT_DOACAO', scheduled.shown);
    await ui.choose('dbcFLG_SITUACAO', 'Agendada');
    await byName('btnSalvar').click();
    await ui.answer('Registro salvo com sucesso!');
    await donationScreen.waitFor({ state: 'detached' });
    const donations = () => health(`SELECT CD_UNIDADE, CD_DOACAO, DT_DOACAO, FLG_SITUACAO, DT_PROXIMA FROM BS_DOACAO
      WHERE CD_DOADOR = ${donor}`);
    assert.deepEqual(await donations(), [['1', number, scheduled.stored, 'A', null]]);
    await ui.rowsAre('dbgDoacoes', [scheduled.shown], 1);
    await byName('dbgDoacoes').locator('tbody tr').first().dblclick();
    await donationScreen.waitFor();
    await ui.choose('dbcFLG_SITUACAO_C', 'Confirmada');
    await byName('btnSalvar').click();
    await ui.answer('A data informada é menor que a data prevista. Deseja continuar mesmo assim?', 'Sim');
    await ui.answer('Registro salvo com sucesso!');
    await donationScreen.waitFor({ state: 'detached' });
    assert.deepEqual(await donations(), [['1', number, today.stored, 'C', day(60).stored]]);
    await byName('btnSair').click();
    await donorScreen.waitFor({ state: 'detached' });
  }],
  ['four bags of red cells enter the stock, one expired yesterday', async () => {
    await ui.menu('03. Gestão de Bolsas', 'Bs_Entrada_Bolsa');
    await stockScreen.waitFor();
    for (const [i, code] of bags.entries()) {
      await byName('btnIncluir').click();
      await byName('dbeCD_BOLSA').locator('input').fill(code);
      await ui.fill('dbeCD_ORIGEM', '1');
      await ui.fill('dbeCD_ABORH', 'A+');
      await ui.fill('dbeCD_TIPO_COMPONENTE', 'CH');
      await ui.fill('dbeVOLUME', volumes[i]);
      await ui.fill('dbeDT_VALIDADE', day(code === expired ? -1 : 30).shown);
      await byName('btnSalvar').click();
      await ui.answer('Registro salvo com sucesso!');
    }
    assert.deepEqual(await health(`SELECT CD_BOLSA, FLG_STATUS, CD_ABORH, CD_TIPO_COMPONENTE, VOLUME, DT_VALIDADE
      FROM BS_BOLSA WHERE CD_BOLSA STARTING WITH 'W00000250' ORDER BY 1`),
    bags.map((code, i) => [code, 'E', 'A+', 'CH', `${volumes[i]}.00`, day(code === expired ? -1 : 30).stored]));
    await byName('btnSair').click();
    await stockScreen.waitFor({ state: 'detached' });
  }],
  ['a requisition for three red cells: the expired and the plasma bag refused, three reserved', async () => {
    await ui.menu('03. Gestão de Bolsas', 'Bs_Requisicao');
    await requisitionScreen(page).waitFor();
    await byName('btnIncluir').click();
    await ui.fill('dbeNMATRICULA', '1');
    await ui.valueIs('dbeNOME', patient);
    await ui.tab('pgcCadastro', 'Componentes Solicitados');
    await ui.searchByF2('dbgComponentes', { edConteudo: 'CONCENTRADO DE HEM' });
    await ui.rowsAre('dbgComponentes', ['CH']);
    await byName('dbgComponentes').locator('tbody tr').first().locator('td').nth(2).click();
    const quantity = byName('dbgComponentes').locator('.web-grid-editor');
    await quantity.waitFor();
    await quantity.fill('3');
    await quantity.press('Enter');
    await ui.rowsAre('dbgComponentes', ['3'], 2);

    await ui.tab('pgcCadastro', 'Reserva de Bolsas');
    // F2 lists the bags in stock, ours among them.
    await byName('dbgBolsas').locator('table').focus();
    await page.keyboard.press('F2');
    const search = page.locator('.web-window', { has: page.locator('[data-name="edCodigoBolsa"]') });
    await search.waitFor();
    await search.locator('[data-name="btnPesquisa"]').click();
    const [[inStock]] = await health("SELECT COUNT(*) FROM BS_BOLSA WHERE FLG_STATUS = 'E'");
    await waitInPage(page, 'the count of the bags in stock', (n) => [...document.querySelectorAll('[data-name="pnRecNo"]')]
      .pop()?.textContent.endsWith(`/${n}`), inStock, () => document.querySelector('[data-name="pnRecNo"]')?.textContent);
    await search.locator('[data-name="btncancel"]').click();
    await search.waitFor({ state: 'detached' });

    const reserve = async (code) => {
      await ui.searchByF2('dbgBolsas', { edCodigoBolsa: code });
      await ui.nextLine('dbgBolsas');
    };
    await reserve(installed);
    await reserve(expired);
    await ui.answer('Esta Bolsa está vencida! Selecione outra Bolsa!');
    await reserve('B0000000003');
    await ui.answer('Esta Bolsa não é compatível com os componentes solicitados nesta Requisição!');
    await reserve(discarded);
    await ui.searchByF2('dbgBolsas', { edCodigoBolsa: returned });
    await ui.rowsAre('dbgBolsas', [installed, discarded, returned]);

    const [[last]] = await health('SELECT MAX(CD_REQUISICAO) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1');
    requisition = String(Number(last) + 1);
    await byName('btnSalvar').click();
    await ui.answer('Registro salvo com sucesso!');
    assert.deepEqual(await health(`SELECT FLG_STATUS_REQ, NMATRICULA FROM BS_REQUISICAO
      WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${requisition}`), [['A', '1']]);
    assert.deepEqual(await health(`SELECT CD_TIPO_COMPONENTE, QTD FROM BS_REQ_COMPONENTE
      WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${requisition}`), [['CH', '3']]);
    assert.deepEqual(await health(`SELECT RB.CD_BOLSA, RB.FLG_STATUS_BOLSA, B.FLG_STATUS FROM BS_REQ_BOLSA RB
      JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA WHERE RB.CD_UNIDADE = 1 AND RB.CD_REQUISICAO = ${requisition}
      ORDER BY 1`), [[installed, 'R', 'R'], [discarded, 'R', 'R'], [returned, 'R', 'R']]);
    assert.deepEqual(await bagRow(expired), [['E', null, null, null]]);
  }],
  ['"Imprimir Etiqueta da Bolsa": three rows of two labels with the patient and each bag', async () => {
    await byName('btnImprimir').click();
    const labels = page.locator('.web-window', { has: page.locator('[data-name="edRequisicao"]') });
    await labels.waitFor();
    await ui.valueIs('edRequisicao', requisition);
    await ui.rowsAre('UniDBGrid1', [installed, discarded, returned]);
    await labels.locator('[data-name="btnImprimir"]').click();
    const text = await ui.viewerText('etiquetas.pdf', design.port);
    const lines = text.split('\n');
    assert.equal(text.match(new RegExp(`Nome:\\s+${patient}`, 'g'))?.length, 6, text);
    const rowOf = (code) => lines.findIndex((l) => l.split(code).length - 1 === 2);
    const at = [installed, discarded, returned].map(rowOf);
    assert.ok(at.every((i) => i >= 0) && at[0] < at[1] && at[1] < at[2], `each bag twice on a line, in order: ${text}`);
    assert.ok(!text.includes(expired), 'no label for a bag outside the requisition');
    await byName('btnSair').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await labels.locator('[data-name="btnSair"]').click();
    await labels.waitFor({ state: 'detached' });
  }],
  ['the use page: one bag installed, one discarded, one returned to stock', async () => {
    await byName('btnInstalar').click();
    await ui.rowsAre('dbgInstalarDesprezarBolsas', ['R', 'R', 'R']);

    await useBag(installed, 'btnInstalarBolsa');
    await ui.valueIs('dbeVOLUME_UTILIZADO', '310,00');
    await ui.fill('dbeDATA_INSTALACAO', today.shown);
    await confirmUse('btnConfirmarInstalacao', 'I', installed);
    assert.deepEqual(await lineAndBag(installed), [['I', 'I']]);
    assert.deepEqual(await bagRow(installed), [['I', today.stored, null, null]]);

    await useBag(discarded, 'btnDesprezarBolsa');
    await ui.fill('dbeDATA_EXCLUSAO', today.shown);
    await ui.fill('dbeCD_TIPO_EXCLUSAO', '1');
    await ui.fill('dbeCD_MOTIVO_EXCLUSAO', '2');
    await ui.valueIs('dbeDE_MOTIVO_EXCLUSAO', 'BOLSA VIOLADA');
    await confirmUse('btnConfirmaDesprezo', 'D', discarded);
    assert.deepEqual(await lineAndBag(discarded), [['D', 'D']]);
    assert.deepEqual(await bagRow(discarded), [['D', null, today.stored, '1']]);

    await useBag(returned, 'btnDesprezarBolsa');
    await ui.fill('dbeDATA_EXCLUSAO', today.shown);
    await ui.choose('dbcFLG_STATUS_BOLSA', 'Devolver para o Estoque');
    await confirmUse('btnConfirmaDesprezo', 'E', returned);
    assert.deepEqual(await lineAndBag(returned), [['E', 'E']]);
    assert.deepEqual(await bagRow(returned), [['E', null, null, null]]);
  }],
  ['finalised; "Excluir" refused; reopened in writing and finalised again', async () => {
    await finalise('Sem intercorrências.');
    await listRequisition();
    await byName('btnExcluir').click();
    await ui.answer(`Deseja excluir a requisição ${requisition} ?`, 'Sim');
    await ui.answer('Esta requisição já está finalizada! Você não pode excluí-la!');
    assert.deepEqual(await requisitionStatus(), ['F']);
    assert.deepEqual((await health(`SELECT COUNT(*) FROM BS_REQ_BOLSA
      WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = ${requisition}`)).flat(), ['3']);
    await byName('btnInstalar').click();
    await ui.answer('Esta Requisição já está finalizada! Deseja reabrí-la?', 'Sim');
    // The use page shows once the reopening is written (its grid held these rows before).
    await byName('tsUso').waitFor();
    await ui.rowsAre('dbgInstalarDesprezarBolsas', ['I', 'D', 'E']);
    assert.deepEqual(await requisitionStatus(), ['A']);
    await finalise('Reaberta para conferência.');
    await byName('btnSair').click();
    await requisitionScreen(page).waitFor({ state: 'detached' });
  }],
  ['the stock: the installed bag traced and not discarded; the returned one discarded and back', async () => {
    await ui.menu('03. Gestão de Bolsas', 'Bs_Entrada_Bolsa');
    await stockScreen.waitFor();
    await stockBag('[I] - Instalada', installed);
    await byName('btnRastreabilidade').click();
    const trace = page.locator('.web-window', { has: page.locator('[data-name="dbgReq"]') });
    await trace.waitFor();
    await ui.rowsAre('dbgReq', [requisition]);
    assert.equal((await ui.rows('dbgReq'))[0][3], 'I');
    await page.keyboard.press('Escape');
    await trace.waitFor({ state: 'detached' });
    await byName('btnExcluir').click();
    await ui.answer('Esta bolsa não pode ser excluída devido à sua Situação atual!');
    assert.deepEqual(await bagRow(installed), [['I', today.stored, null, null]]);

    await stockBag('[E] - Em Estoque', returned);
    await byName('btnExcluir').click();
    await ui.answer(`Deseja excluir/desprezar a bolsa ${returned} ?`, 'Sim');
    await ui.fill('dbeCD_TIPO_EXCLUSAO', '1');
    await byName('btnSalvar').click();
    await ui.answer('Registro salvo com sucesso!');
    assert.deepEqual(await bagRow(returned), [['D', null, today.stored, '1']]);
    await stockBag('[D] - Desprezada', returned);
    await byName('btnCancelarDesprezo').click();
    await ui.answer('Confirma cancelamento do Desprezo desta Bolsa? Se você cancelar a bolsa voltará para o estoque.',
      'Sim');
    assert.deepEqual(await bagRow(returned), [['E', null, null, null]]);
    await byName('btnSair').click();
    await stockScreen.waitFor({ state: 'detached' });
  }],
  ['the stock report with its second date emptied: every bag in stock, counted and summed as the database does', async () => {
    await ui.menu('04. Relatórios', 'Bs_Rel_Bolsas_Estoque');
    const dialog = page.locator('.web-window', { has: page.locator('[data-name="cbReservadas"]') });
    await dialog.waitFor();
    await ui.fill('edData2', '');
    await byName('btnImprimir').click();
    const text = await ui.viewerText('estoque.pdf', design.port);
    assert.match(text, /RELAÇÃO DE ESTOQUE DE BOLSAS/);
    for (const code of [returned, expired]) assert.ok(text.includes(code), `${code} listed`);
    for (const code of [installed, discarded]) assert.ok(!text.includes(code), `${code} not listed`);
    const [[count, volume]] = await health("SELECT COUNT(*), SUM(VOLUME) FROM BS_BOLSA WHERE FLG_STATUS = 'E'");
    assert.equal(text.match(/Quantidade de Bolsas:\s*(\d+)/)?.[1], count, text);
    const total = text.match(/Volume Total:\s*([\d.,]+)/)?.[1] ?? '';
    assert.equal(total.replace(/[.,]/g, ''), (Number(volume) * 100).toFixed(0), `${total} for ${volume}`);
    await byName('btnSair').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await dialog.locator('[data-name="btnCancelar"]').click();
    await dialog.waitFor({ state: 'detached' });
  }],
  ['the audit log: a row naming its table for every row the walk applied', async () => {
    const written = (await audit(`SELECT TABELA, ACAO, COUNT(*) FROM LOG WHERE ID_LOG > ${firstLog}
      AND ACAO IN ('INCLUIU', 'ALTEROU', 'EXCLUIU') GROUP BY 1, 2`)).sort((x, y) => x.join('|').localeCompare(y.join('|')));
    assert.deepEqual(written, EXPECTED_LOG, JSON.stringify(written));
    const keyed = async (table, key) => (await audit(`SELECT COUNT(*) FROM LOG WHERE ID_LOG > ${firstLog}
      AND TABELA = '${table}' AND ACAO = 'INCLUIU' AND LOG CONTAINING '${key}'`)).flat();
    for (const code of bags) assert.deepEqual(await keyed('BS_BOLSA', code), ['1'], code);
    assert.deepEqual(await keyed('BS_DOADOR', donorName), ['1']);
  }],
];

// ---- two browsers, one bag ----

const shared = 'B0000000002';
// A requisition for patient 1 in its own browser, with `components` by F2 and `bags` reserved.
async function openRequisition(label, components, held) {
  const s = screens((await browser(label)).page);
  await s.page.goto(`http://127.0.0.1:${design.port}/`);
  await s.enter(0);
  await s.menu('03. Gestão de Bolsas', 'Bs_Requisicao');
  await requisitionScreen(s.page).waitFor();
  await s.byName('btnIncluir').click();
  await s.fill('dbeNMATRICULA', '1');
  await s.valueIs('dbeNOME', patient);
  await s.tab('pgcCadastro', 'Componentes Solicitados');
  for (const [i, c] of components.entries()) {
    if (i) await s.nextLine('dbgComponentes');
    await s.searchByF2('dbgComponentes', { edConteudo: c });
  }
  await s.tab('pgcCadastro', 'Reserva de Bolsas');
  for (const [i, b] of held.entries()) {
    if (i) await s.nextLine('dbgBolsas');
    await s.searchByF2('dbgBolsas', { edCodigoBolsa: b });
  }
  await s.rowsAre('dbgBolsas', held);
  return s;
}
const boxText = (s) => s.page.locator('.web-window.box [data-name="text"]').last().textContent();

const race = [
  ['two browsers hold the same bag and press "Salvar" together: one saves, the other keeps its requisition', async () => {
    const [[last]] = await health('SELECT MAX(CD_REQUISICAO) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1');
    const a = await openRequisition('race-a', ['CONCENTRADO DE HEM'], [shared, returned]);
    const b = await openRequisition('race-b', ['CONCENTRADO DE HEM', 'PLASMA FRESCO'], [shared, 'B0000000003']);
    await Promise.all([a.byName('btnSalvar').click(), b.byName('btnSalvar').click()]);
    await Promise.all([a, b].map((s) => s.page.locator('.web-window.box').last().waitFor()));
    const saved = [];
    for (const s of [a, b]) saved.push((await boxText(s)) === 'Registro salvo com sucesso!');
    assert.equal(saved.filter(Boolean).length, 1, 'one of the two saves');
    const [winner, loser] = saved[0] ? [a, b] : [b, a];
    await winner.answer('Registro salvo com sucesso!');
    await loser.answer(`A bolsa ${shared} não está em estoque e não pode ser usada nesta requisição.`);
    const loserComponents = loser === a ? ['CH'] : ['CH', 'PFC'];
    const loserOther = loser === a ? returned : 'B0000000003';
    await loser.valueIs('dbeNOME', patient);
    await loser.tab('pgcCadastro', 'Componentes Solicitados');
    await loser.rowsAre('dbgComponentes', loserComponents);
    await loser.tab('pgcCadastro', 'Reserva de Bolsas');
    await loser.rowsAre('dbgBolsas', [shared, loserOther]);
    assert.deepEqual(await health(`SELECT COUNT(*) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO > ${last}`),
      [['1']]);

    await loser.pick('dbgBolsas', shared, 0, 1);
    await loser.byName('dbgBolsas').locator('table').focus();
    await loser.page.keyboard.press('Delete');
    await loser.rowsAre('dbgBolsas', [loserOther]);
    await loser.byName('btnSalvar').click();
    await loser.answer('Registro salvo com sucesso!');
    assert.deepEqual(await health(`SELECT RB.CD_BOLSA, COUNT(*) FROM BS_REQ_BOLSA RB
      WHERE RB.CD_UNIDADE = 1 AND RB.CD_REQUISICAO > ${last} GROUP BY 1 ORDER BY 1`),
    [[shared, '1'], ['B0000000003', '1'], [returned, '1']].sort());
    assert.deepEqual(await health(`SELECT COUNT(*) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO > ${last}`),
      [['2']]);
    for (const code of [shared, 'B0000000003', returned]) assert.deepEqual((await bagRow(code))[0][0], 'R', code);
  }],
];

// ---- the receptionist ----

const limited = [
  ['the receptionist: no stock in her menu, no "Excluir" on the requisitions; forged clicks open and delete nothing', async () => {
    const signed = await server('signed');
    const link = signed.output().match(/^link (\S+)$/m)[1];
    const s = screens((await browser('recepcao')).page);
    await s.page.goto(`http://127.0.0.1:${signed.port}${link}`);
    await s.textIs('lblUnidade_Atual', 'HEMOCENTRO MUNICIPAL');
    await s.page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '03. Gestão de Bolsas' }).click();
    await s.page.locator('li[data-name="Bs_Requisicao"]').waitFor();
    assert.equal(await s.page.locator('li[data-name="Bs_Entrada_Bolsa"]').count(), 0);
    // The stock's item was never given to the page: clicks are forged for the numbers around
    // the items shown, as a forger would try them.
    await s.page.evaluate(() => {
      const { renderer, connection } = window.webApp;
      const menu = renderer.nodes.get(Number(document.querySelector('[data-name="pmnTopo"]').dataset.cid));
      const shown = new Set();
      const walk = (items) => { for (const i of items || []) { shown.add(i.id); walk(i.items); } };
      walk(menu.props.items);
      for (let id = Math.min(...shown) - 5; id <= Math.max(...shown) + 40; id++)
        if (!shown.has(id)) connection.send({ form: menu.formId, control: menu.id, type: 'click', value: { item: id } });
    });
    await signed.waitForLog(/dropped a click on a hidden or disabled item/);
    assert.equal(await s.page.locator('.web-window').count(), 0);
    if (!(await s.page.locator('li[data-name="Bs_Requisicao"]').isVisible()))
      await s.page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '03. Gestão de Bolsas' }).click();
    await s.page.locator('li[data-name="Bs_Requisicao"]').click();
    await requisitionScreen(s.page).waitFor();
    await s.tab('pgcPrincipal', 'Visualizar');
    await s.byName('btnPesquisa').click();
    await s.pick('dbgLista', '3');
    assert.equal(await s.byName('btnExcluir').isVisible(), false);
    const before = await signed.query('health', `SELECT R.FLG_STATUS_REQ, COUNT(RB.CD_BOLSA) FROM BS_REQUISICAO R
      LEFT JOIN BS_REQ_BOLSA RB ON RB.CD_UNIDADE = R.CD_UNIDADE AND RB.CD_REQUISICAO = R.CD_REQUISICAO
      WHERE R.CD_UNIDADE = 1 AND R.CD_REQUISICAO = 3 GROUP BY 1`);
    assert.deepEqual(before, [['A', '1']]);
    const verdict = await s.page.evaluate(async () => {
      const { renderer, connection } = window.webApp;
      const hidden = [...renderer.nodes.values()].filter((n) => n.node?.dataset?.name === 'btnExcluir').pop();
      return connection.whenDone(connection.send({ form: hidden.formId, control: hidden.id, type: 'click' }));
    });
    assert.equal(verdict, false);
    await signed.waitForLog(/dropped click event/);
    assert.equal(await s.page.locator('.web-window.box').count(), 0);
    assert.deepEqual(await signed.query('health', `SELECT R.FLG_STATUS_REQ, COUNT(RB.CD_BOLSA) FROM BS_REQUISICAO R
      LEFT JOIN BS_REQ_BOLSA RB ON RB.CD_UNIDADE = R.CD_UNIDADE AND RB.CD_REQUISICAO = R.CD_REQUISICAO
      WHERE R.CD_UNIDADE = 1 AND R.CD_REQUISICAO = 3 GROUP BY 1`), before);
  }],
];

const steps = [...walk, ...race, ...limited];
const failed = await runSteps(steps, pageErrors, { timed: true, onFailure: keepFailure });
for (const s of servers) await stopServer(s.child);
for (const b of browsers) await b.close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
