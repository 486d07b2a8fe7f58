// The development run as a newcomer starts it (`bancosangue design`, its databases made by
// the run itself, its sessions on the ordinary database login of its settings), walked in
// Debian's Chromium at 1366x768:
// - every screen of the menu opened from it, its list searched, its record page with each
//   inner page, a new row, a code's search dialog and the print viewer, each read by
//   axe-core: no serious or critical violation anywhere; each screen inside the screen in
//   every state with one size, its buttons in sight, each button out of the Tab order with
//   an access key, no value cut in its boxes, no mask's blanks in a box that cannot be typed in;
// - the patient search of a new donor, the floating patients' register and the merge screen
//   opened from it, read the same way;
// - then a clerk's day with the keyboard alone: a new donor from the menu, his donation
//   scheduled and confirmed by Enter on its row of the history, a bag entered into the
//   stock; a requisition: the menu, "Inserir", patient 1, red cells typed into the
//   components grid with their quantity, the demo bag B0000000002 typed into the
//   reservation grid with its volume, test and preparation, "Salvar", its label printed,
//   the bag installed on the bag-use page by its access keys and the requisition finalised;
//   the stock report printed from the menu.
// The database is read once the run has stopped.
// Usage: node default_run.mjs <path of bancosangue>

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startDefaultRun, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const axeSource = readFileSync(path.join(root, 'files/js/node_modules/axe-core/axe.min.js'), 'utf8');
const binary = process.argv[2];
const bag = 'B0000000002';
const { page, failures, close } = await openBrowser({ viewport: { width: 1366, height: 768 } });
const { byName, valueIs, enter } = screenHelpers(page);
const keys = page.keyboard;
const two = (n) => String(n).padStart(2, '0');
const now = new Date();
const today = `${two(now.getDate())}/${two(now.getMonth() + 1)}/${now.getFullYear()}`;

// ---- waiting for the page ----

const answered = () => waitInPage(page, 'every event answered', () => window.webApp.connection.pending.length === 0,
  null, () => window.webApp.connection.pending.map((e) => e.type), 15000);
// The window on top (a message box is a window too).
const top = () => page.locator('.web-window:visible').last();
const topName = () => top().getAttribute('data-name');
const firstCells = (grid, expected, column = 0) => waitInPage(page, `${grid} shows ${expected}`,
  ([g, e, c]) => JSON.stringify([...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
    ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.querySelectorAll('td')[c]?.textContent)) === e,
  [grid, JSON.stringify(expected), column], ([g]) => [...document.querySelectorAll(`[data-name="${g}"] tbody tr`)]
    .map((tr) => tr.textContent), 15000);
const focused = () => page.evaluate(() => {
  const a = document.activeElement;
  return `${a?.tagName} "${(a?.textContent || a?.value || '').trim().slice(0, 30)}" in ${a?.closest('[data-name]')?.dataset.name}`;
});
const focusIn = (name) => waitInPage(page, `focus in ${name}`,
  (n) => !!document.activeElement?.closest(`[data-name="${n}"]`), name,
  () => document.activeElement?.closest('[data-name]')?.dataset.name, 15000);

// ---- axe-core ----

// Serious and critical findings, each with the first place it was met.
const violations = new Map();
async function axe(where) {
  await answered();
  // Evaluated through the driver, which the page's script policy does not restrict.
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  for (const v of result.violations.filter((f) => f.impact === 'serious' || f.impact === 'critical')) {
    for (const n of v.nodes) {
      const finding = `${v.id} (${v.impact}): ${n.target.join(' ')}`;
      if (!violations.has(finding)) violations.set(finding, where);
    }
  }
}

// ---- the mouse's road through the screens ----

// Clicks a control of the top window when the user could; whether it did.
async function clickIf(name) {
  await answered();
  const control = top().locator(`[data-name="${name}"]`).first();
  if (!(await control.count()) || !(await control.isVisible()) || !(await control.isEnabled())) return false;
  await control.click();
  await answered();
  return true;
}

async function fromMenu(group, action) {
  await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: group }).click();
  const entry = page.locator(`li[data-name="${action}"]`);
  // The reference registers are a group of their own inside the first one.
  if (!(await entry.isVisible())) await page.locator('li[data-name="mnuTabelas_Auxiliares"]').hover();
  await entry.click();
  await answered();
}

// Back to the screen from what opened over it (a search, a print dialog, the print viewer, a
// message box), each read by axe first and left with Escape.
async function backTo(screen, where) {
  for (let i = 0; i < 4 && (await topName()) !== screen; i++) {
    await axe(`${where}, ${(await topName()) || 'caixa de mensagem'}`);
    await keys.press('Escape');
    await answered();
  }
  assert.equal(await topName(), screen, `${where}: Escape leads back to the screen`);
}

// BS_WALK_SHOTS names a folder for a screenshot of each look, to see the screens as a clerk does.
const shots = process.env.BS_WALK_SHOTS;
let shot = 0;

// What a clerk reads at a glance on the window on top, besides axe's findings: the window
// inside the screen, with the size it had when it opened (`size`, when given); the buttons
// of its bars in sight; no value cut in its boxes.
async function look(where, size) {
  await axe(where);
  if (shots) await page.screenshot({ path: path.join(shots, `${String(++shot).padStart(3, '0')} ${where.replaceAll('/', '-')}.png`) });
  const box = await top().boundingBox();
  const view = page.viewportSize();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= view.width && box.y + box.height <= view.height,
    `${where}: the window runs off the screen (${JSON.stringify(box)})`);
  if (size) assert.deepEqual([box.width, box.height], [size.width, size.height], `${where}: the window changed its size`);
  const problems = await top().evaluate((win, [w, h]) => {
    const seen = (e) => e.checkVisibility({ visibilityProperty: true });
    const found = [];
    // The bars' buttons (a sheet's own scroll with its page, a list's titles with its columns).
    for (const b of win.querySelectorAll('button:not(.web-sheet button, .web-grid-sort)')) {
      const r = b.getBoundingClientRect();
      if (seen(b) && b.textContent.trim() && (r.bottom > h || r.right > w)) found.push(`button "${b.textContent.trim()}" out of sight`);
    }
    // A button out of the Tab order is pressed by its access key.
    for (const b of win.querySelectorAll('button.web-button[tabindex="-1"]:not([disabled])')) {
      if (seen(b) && !b.hasAttribute('aria-keyshortcuts')) found.push(`button ${b.dataset.name} out of the keyboard's reach`);
    }
    // A mask's blanks ask for typing: a box that cannot be typed in shows none.
    for (const i of win.querySelectorAll('input:is([readonly], :disabled)')) {
      if (seen(i) && i.placeholder.includes('_')) found.push(`blanks "${i.placeholder}" in ${i.closest('[data-name]')?.dataset.name}, which cannot be typed in`);
    }
    for (const i of win.querySelectorAll('input:not([type]), input[type="text"]')) {
      if (seen(i) && i.value && i.scrollWidth > i.clientWidth + 1) found.push(`"${i.value}" cut in ${i.closest('[data-name]')?.dataset.name}`);
    }
    return found;
  }, [view.width, view.height]);
  assert.deepEqual(problems, [], where);
  return box;
}

// The screen on top: its list searched, its record page (and that page's own pages), a new
// row and a code's search dialog from it, the list's print; then "Sair".
async function walkScreen(action) {
  const screen = await topName();
  const size = await look(action);
  // A register opened on its record page (for a new entry) shows its list first.
  const list = top().locator('[data-name="pgcPrincipal"] > .web-tabs [role="tab"][aria-selected="false"]',
    { hasText: 'Visualizar' });
  if (await list.count()) {
    await list.click();
    await answered();
  }
  // A search that wants a criterion says so in a box.
  if (await clickIf('btnPesquisa')) {
    await backTo(screen, `${action}, pesquisa`);
    await look(`${action}, lista`, size);
  }
  const record = top().locator('[data-name="pgcPrincipal"] > .web-tabs [role="tab"]', { hasText: 'Cadastro' });
  if (await record.count()) {
    await record.click();
    await look(`${action}, registro`, size);
    const inner = top().locator('[data-name="pgcCadastro"] > .web-tabs [role="tab"]');
    for (let i = 1; i < await inner.count(); i++) {
      await inner.nth(i).click();
      await look(`${action}, registro, ${(await inner.nth(i).textContent()).trim()}`, size);
    }
  }
  if (await clickIf('btnIncluir')) {
    await backTo(screen, `${action}, inclusão`);
    await look(`${action}, inclusão`, size);
    const search = top().locator('[data-name^="btnBusca"]:visible:enabled').first();
    if (await search.count()) {
      await search.click();
      await answered();
      await backTo(screen, `${action}, pesquisa`);
    }
    assert.ok(await clickIf('btnCancelar'), `${action}: "Cancelar" after "Inserir"`);
  }
  // The viewer shows the print; Escape leaves it as it leaves every window.
  if (await clickIf('btnImprimir')) await backTo(screen, `${action}, impressão`);
  if (!(await clickIf('btnSair'))) assert.ok(await clickIf('btnCancelar'), `${action}: a way out`);
  await page.locator(`[data-name="${screen}"]`).waitFor({ state: 'detached' });
}

const screens = [
  ['01. Cadastros', ['Bs_Cad_Pacientes', 'Bs_Cad_Doador', 'Bs_Cad_Funcionarios', 'Bs_Cad_Aborh', 'Bs_Cad_Origem', 'Bs_Cad_Tp_Componente',
    'Bs_Cad_Tp_Requisicao', 'Bs_Cad_Tp_Atendimento', 'Bs_Cad_Tp_Cirurgia', 'Bs_Cad_Tp_Exclusao',
    'Bs_Cad_Motivo_Exclusao']],
  ['02. Doação de Sangue', ['Bs_Doacao']],
  ['03. Gestão de Bolsas', ['Bs_Entrada_Bolsa', 'Bs_Requisicao']],
  ['04. Relatórios', ['Bs_Rel_Etq_Bolsa', 'Bs_Rel_Bolsas_Estoque', 'Bs_Rel_Entrada_Bolsas', 'Bs_Rel_Bolsas_Instaladas',
    'Bs_Rel_Bolsas_Excluidas', 'Bs_Rel_Doacoes']],
  ['05. Utilitários', ['Bs_Usuario', 'Bs_Perfil']],
];

// ---- the keyboard's road ----

// Presses Tab (or Shift+Tab) until `predicate(arg)` holds in the page: a keyboard user's way there.
async function tabTo(what, predicate, arg, shift = false) {
  const visited = [];
  for (let i = 0; i < 60; i++) {
    if (await page.evaluate(predicate, arg)) return;
    visited.push(await focused());
    await keys.press(shift ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`Tab never reached ${what}; it went through ${[...new Set(visited)].join(', ')}`);
}
const onButton = (caption, shift = false) => tabTo(`button ${caption}`, (c) => document.activeElement?.matches('button')
  && document.activeElement.textContent.trim() === c, caption, shift);
const intoControl = (name, shift = false) => tabTo(name, (n) => !!document.activeElement?.closest(`[data-name="${n}"]`),
  name, shift);
// Alt+PageDown until the page control shows the tab.
async function tabOf(pages, caption) {
  for (let i = 0; i < 6; i++) {
    const shown = await byName(pages).locator('> .web-tabs [role="tab"][aria-selected="true"]').textContent();
    if (shown.trim() === caption) return;
    await keys.press('Alt+PageDown');
    await answered();
  }
  throw new Error(`${pages} never showed ${caption}`);
}
// Types into the grid's current row: the first text starts the first editable cell, each
// next one goes on with Tab to the next editable cell; Enter ends.
async function typeRow(texts) {
  for (const [i, text] of texts.entries()) {
    if (i > 0) await keys.press('Tab');
    await keys.type(text);
  }
  await keys.press('Enter');
  await answered();
}

const donorName = 'WAGNER CHAVES';
const newBag = 'W0000000101';
const later = new Date(now.getTime() + 30 * 86400000);
const expiry = `${two(later.getDate())}/${two(later.getMonth() + 1)}/${later.getFullYear()}`;
// Picks the option of the focused list that starts with `text`, as a clerk types it.
async function pickTyped(name, text) {
  await focusIn(name);
  await keys.type(text);
  await answered();
}
// Presses the button of the top window, reached with Tab (or Shift+Tab), by Enter.
async function press(caption, shift = false) {
  await onButton(caption, shift);
  await keys.press('Enter');
  await answered();
}
// The box on top says `text`; Enter takes its default answer.
async function boxSays(text) {
  await top().locator('[data-name="text"]', { hasText: text }).waitFor();
  await axe('caixa de mensagem');
  await keys.press('Enter');
  await answered();
}

let run = null;
const steps = [
  ['the development run makes its databases and serves the unit chooser', async () => {
    run = await startDefaultRun(binary);
    await page.goto(`http://127.0.0.1:${run.port}/`);
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await axe('escolha da unidade');
    await enter();
    await axe('janela principal');
  }],
  ['every screen of the menu, in every state a clerk meets it, reads whole with no serious or critical axe finding', async () => {
    for (const [group, actions] of screens) {
      for (const action of actions) {
        await fromMenu(group, action);
        await walkScreen(action);
      }
    }
    assert.deepEqual([...violations].map(([finding, where]) => `${finding} [${where}]`), []);
  }],
  ['the patient search of a new donor opens the floating register and the merge screen, each reading whole', async () => {
    await fromMenu('01. Cadastros', 'Bs_Cad_Doador');
    assert.ok(await clickIf('btnIncluir'));
    assert.ok(await clickIf('btnBusca_Paciente'));
    assert.equal(await topName(), 'frmPesq_Paciente');
    await byName('edConteudo').locator('input').fill('TEREZA CRISTINA DE SOUZA');
    assert.ok(await clickIf('btnPesquisa'));
    await look('pesquisa de pacientes');
    // A new floating patient starts as an insert; given up, the register is walked as any other.
    assert.ok(await clickIf('btnNovoFlutuante'));
    assert.equal(await topName(), 'frmPaciente_Flutuante');
    await look('paciente flutuante, inclusão');
    assert.ok(await clickIf('btnCancelar'));
    await walkScreen('paciente flutuante');
    // Two records chosen, the one clicked last kept: the merge screen shows both.
    const grid = byName('dbgFixo').locator('tbody tr');
    await grid.nth(1).locator('td').nth(2).click();
    await grid.nth(0).locator('td').nth(2).click({ modifiers: ['Control'] });
    assert.ok(await clickIf('btnTrocarProntuario'));
    assert.equal(await topName(), 'frmUnifica_Pacientes');
    await look('unificação de pacientes');
    assert.ok(await clickIf('btnCancelar'), 'the merge screen\'s "Cancelar"');
    await backTo('frmPesq_Paciente', 'pesquisa de pacientes');
    await backTo('frmDoadores', 'pesquisa de pacientes');
    assert.ok(await clickIf('btnCancelar'), 'the donor\'s "Cancelar"');
    assert.ok(await clickIf('btnSair'), 'the donor register\'s "Sair"');
    assert.deepEqual([...violations].map(([finding, where]) => `${finding} [${where}]`), []);
  }],
  ['a donor typed in by the keyboard: the menu, "Inserir", his name, sex, birth date and aptitude, "Salvar"', async () => {
    await tabTo('the menu bar', () => document.activeElement?.matches('.web-menubar-item'), null, true);
    for (let i = 0; i < 6 && !(await focused()).includes('01. Cadastros'); i++) await keys.press('ArrowLeft');
    await keys.press('ArrowDown');
    await keys.press('ArrowDown');
    assert.match(await focused(), /01\.02\. Doadores/);
    await keys.press('Enter');
    await answered();
    assert.equal(await topName(), 'frmDoadores');
    await press('Inserir', true);
    await focusIn('dbeNOME');
    await keys.type('wagner chaves');
    await keys.press('Tab');
    await intoControl('dbcSEXO');
    await pickTyped('dbcSEXO', 'M');
    await intoControl('dbeDATANASCIMENTO');
    await keys.type('12081988');
    await intoControl('dbcSTATUS');
    await pickTyped('dbcSTATUS', 'Apto');
    await press('Salvar');
    await boxSays('Registro salvo com sucesso!');
  }],
  ['"Nova Doação" scheduled, then confirmed by Enter on its row of the history', async () => {
    await press('Nova Doação', true);
    await boxSays('Deseja cadastrar uma nova doação?');
    await focusIn('dbeDT_DOACAO');
    await keys.type(today.replaceAll('/', ''));
    await intoControl('dbcFLG_SITUACAO');
    await pickTyped('dbcFLG_SITUACAO', 'Agendada');
    await press('Salvar');
    await boxSays('Registro salvo com sucesso!');
    assert.equal(await topName(), 'frmDoadores');
    // The history is on the list's page.
    await intoControl('pgcPrincipal');
    await tabOf('pgcPrincipal', 'Visualizar');
    await intoControl('dbgDoacoes');
    await keys.press('Enter');
    await answered();
    await intoControl('dbcFLG_SITUACAO_C');
    await pickTyped('dbcFLG_SITUACAO_C', 'Confirmada');
    await press('Salvar');
    await boxSays('Registro salvo com sucesso!');
    assert.equal(await topName(), 'frmDoadores');
    await keys.press('Escape');
    await answered();
  }],
  ['a bag of his red cells entered into the stock by the keyboard', async () => {
    await tabTo('the menu bar', () => document.activeElement?.matches('.web-menubar-item'), null, true);
    for (let i = 0; i < 6 && !(await focused()).includes('03. Gestão de Bolsas'); i++) await keys.press('ArrowRight');
    await keys.press('ArrowDown');
    assert.match(await focused(), /03\.01\. Cadastro\/Estoque/);
    await keys.press('Enter');
    await answered();
    assert.equal(await topName(), 'frmBolsas');
    await press('Inserir', true);
    await focusIn('dbeCD_BOLSA');
    await keys.type(newBag);
    for (const [field, text] of [['dbeCD_ORIGEM', '1'], ['dbeCD_ABORH', 'a+'], ['dbeCD_TIPO_COMPONENTE', 'ch'],
      ['dbeVOLUME', '300'], ['dbeDT_VALIDADE', expiry.replaceAll('/', '')]]) {
      await intoControl(field);
      await keys.type(text);
    }
    await press('Salvar');
    await boxSays('Registro salvo com sucesso!');
    await keys.press('Escape');
    await answered();
    await byName('frmBolsas').waitFor({ state: 'detached' });
  }],
  ['the requisitions, from the menu by the keyboard: a new requisition for patient 1', async () => {
    await tabTo('the menu bar', () => document.activeElement?.matches('.web-menubar-item'), null, true);
    for (let i = 0; i < 6 && !(await focused()).includes('03. Gestão de Bolsas'); i++) await keys.press('ArrowRight');
    await keys.press('ArrowDown');
    await keys.press('ArrowDown');
    assert.match(await focused(), /03\.02\. Requisições/);
    await keys.press('Enter');
    await answered();
    assert.equal(await topName(), 'frmRequisicoes');
    await onButton('Inserir', true);
    await keys.press('Enter');
    await focusIn('dbeNMATRICULA');
    await keys.type('1');
    await keys.press('Tab');
    await valueIs('dbeNOME', 'JOSE CARLOS DE OLIVEIRA');
  }],
  ['red cells and their quantity typed into the components grid', async () => {
    await intoControl('pgcCadastro');
    await tabOf('pgcCadastro', 'Componentes Solicitados');
    await intoControl('dbgComponentes');
    await keys.press('Insert');
    await answered();
    await typeRow(['CH', '2']);
    await firstCells('dbgComponentes', ['CH']);
    await firstCells('dbgComponentes', ['CONCENTRADO DE HEMACIAS'], 1);
    await firstCells('dbgComponentes', ['2'], 2);
  }],
  ['the bag with its volume, test and preparation typed into the reservation grid, and "Salvar"', async () => {
    await keys.press('Shift+Tab');
    await intoControl('pgcCadastro', true);
    await tabOf('pgcCadastro', 'Reserva de Bolsas');
    await intoControl('dbgBolsas');
    await keys.press('Insert');
    await answered();
    await typeRow([bag, '250', 'NEGATIVA', today.replaceAll('/', ''), '093000']);
    await firstCells('dbgBolsas', [bag]);
    // The bag's lookup fills its component; the typed cells keep what was typed.
    await firstCells('dbgBolsas', ['CH'], 1);
    const cells = await byName('dbgBolsas').locator('tbody tr').first().locator('td')
      .evaluateAll((tds) => tds.map((td) => td.textContent));
    assert.deepEqual(cells.slice(5, 9), ['250,00', 'NEGATIVA', today, '09:30:00']);
    await onButton('Salvar');
    await keys.press('Enter');
    await top().locator('[data-name="text"]', { hasText: 'Registro salvo com sucesso!' }).waitFor();
    await axe('caixa de mensagem');
    await keys.press('Enter');
    await answered();
  }],
  ['the bag\'s labels printed from the requisition by the keyboard, the viewer and the dialog left by Escape', async () => {
    await press('Imprimir Etiqueta da Bolsa', true);
    assert.equal(await topName(), 'frmRel_Etiquetas');
    await press('Imprimir');
    assert.equal(await topName(), 'frmImpressao');
    for (const back of ['frmRel_Etiquetas', 'frmRequisicoes']) {
      await keys.press('Escape');
      await answered();
      assert.equal(await topName(), back);
    }
  }],
  ['the bag installed today on the bag-use page by its access keys, and the requisition finalised', async () => {
    await onButton('Instalar / Desprezar Bolsa', true);
    await keys.press('Enter');
    await firstCells('dbgInstalarDesprezarBolsas', ['R']);
    await axe('requisição, uso das bolsas');
    await keys.press('Alt+I');
    await focusIn('dbeDATA_INSTALACAO');
    await keys.type(today.replaceAll('/', ''));
    await keys.press('Alt+C');
    await firstCells('dbgInstalarDesprezarBolsas', ['I']);
    assert.equal(await page.locator('.web-window.box').count(), 0, 'no message: the database took every write');
    // Every bag served: "Voltar" offers the finalisation, which Enter takes.
    await keys.press('Alt+V');
    await boxSays('Deseja FINALIZAR esta requisição?');
    await focusIn('dbeREG_OCORRENCIA');
    await keys.type('Sem intercorrências.');
    await keys.press('Alt+F');
    await boxSays('Registro salvo com sucesso!');
    await byName('tsUso').waitFor({ state: 'hidden' });
    // The hidden "Finalizar" cannot keep the focus: the screen takes it.
    await focusIn('frmRequisicoes');
  }],
  ['the stock report from the menu by the keyboard: the bags valid from today on', async () => {
    await keys.press('Escape');
    await answered();
    await tabTo('the menu bar', () => document.activeElement?.matches('.web-menubar-item'), null, true);
    for (let i = 0; i < 6 && !(await focused()).includes('04. Relatórios'); i++) await keys.press('ArrowRight');
    await keys.press('ArrowDown');
    await keys.press('ArrowDown');
    assert.match(await focused(), /in Bs_Rel_Bolsas_Estoque$/);
    await keys.press('Enter');
    await answered();
    assert.equal(await topName(), 'frmRel_Bolsas_Estoque');
    await intoControl('edData1');
    await keys.press('Control+A');
    await keys.type(today.replaceAll('/', ''));
    await keys.press('Tab');
    await focusIn('edData2');
    await keys.press('Control+A');
    await keys.press('Delete');
    await press('Imprimir');
    assert.equal(await topName(), 'frmImpressao');
    await keys.press('Escape');
    await answered();
    assert.equal(await topName(), 'frmRel_Bolsas_Estoque');
    await keys.press('Escape');
    await byName('frmRel_Bolsas_Estoque').waitFor({ state: 'detached' });
  }],
  ['the database holds the donor, his donation and bag, the requisition as typed, the installed bag', async () => {
    await stopServer(run.child);
    const lines = run.query(`SELECT RB.FLG_STATUS_BOLSA, B.FLG_STATUS, R.FLG_STATUS_REQ,
      CHAR_LENGTH(R.REG_OCORRENCIA), RB.VOLUME_UTILIZADO, RB.PROVA_COMPATIBILIDADE, RB.HORA_PREPARO FROM BS_REQ_BOLSA RB
      JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA
      JOIN BS_REQUISICAO R ON R.CD_UNIDADE = RB.CD_UNIDADE AND R.CD_REQUISICAO = RB.CD_REQUISICAO
      WHERE RB.CD_BOLSA = '${bag}' AND RB.FLG_STATUS_BOLSA <> 'E'`);
    assert.deepEqual(lines, [['I', 'I', 'F', '20', '250.00', 'NEGATIVA', '09:30:00.0000']]);
    const components = run.query(`SELECT C.CD_TIPO_COMPONENTE, C.QTD FROM BS_REQ_COMPONENTE C
      JOIN BS_REQ_BOLSA RB ON RB.CD_UNIDADE = C.CD_UNIDADE AND RB.CD_REQUISICAO = C.CD_REQUISICAO
      WHERE RB.CD_BOLSA = '${bag}' AND RB.FLG_STATUS_BOLSA <> 'E'`);
    assert.deepEqual(components, [['CH', '2']]);
    assert.deepEqual(run.query(`SELECT D.SEXO, D.DATANASCIMENTO, D.STATUS, O.FLG_SITUACAO FROM BS_DOADOR D
      JOIN BS_DOACAO O ON O.CD_DOADOR = D.CD_DOADOR WHERE D.NOME = '${donorName}'`),
    [['M', '1988-08-12', 'APTO', 'C']]);
    assert.deepEqual(run.query(`SELECT FLG_STATUS, CD_ORIGEM, CD_ABORH, CD_TIPO_COMPONENTE, VOLUME FROM BS_BOLSA
      WHERE CD_BOLSA = '${newBag}'`), [['E', '1', 'A+', 'CH', '300.00']]);
  }],
];

const failed = await runSteps(steps, failures);
if (run) {
  await stopServer(run.child);
  run.remove();
}
await close();
process.exit(failed ? 1 : 0);
