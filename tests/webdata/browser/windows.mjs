// What a clerk sees of a register window at 1366×768 and at 1920×1080: the window fits the
// screen with both bars of buttons in sight, keeps one size browsing, inserting and
// changing, and its list fills it with rows; values that cannot be changed read dark on
// light, dates that cannot be changed offer no calendar, and a name fits its field.
// Usage: node windows.mjs <path of webdata_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers, measureContrast } from '../../support/screen.mjs';

const { child, port } = await startServer(process.argv[2]);
const { page, failures, close } = await openBrowser({ viewport: { width: 1366, height: 768 } });
await measureContrast(page);
const { byName, valueIs, contrastOf } = screenHelpers(page);
const until = (what, predicate, arg, describe) => waitInPage(page, what, predicate, arg, describe);
const answered = () => until('every event answered', () => window.webApp.connection.settled());

// The window's box, and whether each control named is wholly in sight: inside the window
// and the screen, and the one the page finds at its middle.
const inSight = (names) => page.evaluate((list) => {
  const win = document.querySelector('[data-name="frmCadastro"]').getBoundingClientRect();
  return Object.fromEntries(list.map((name) => {
    const node = [...document.querySelectorAll(`[data-name="${name}"]`)].pop();
    const r = node.getBoundingClientRect();
    const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return [name, r.top >= win.top && r.bottom <= win.bottom && r.bottom <= innerHeight && r.right <= innerWidth
      && !!hit && node.contains(hit)];
  }));
}, names);
const windowBox = () => page.evaluate(() => {
  const r = document.querySelector('[data-name="frmCadastro"]').getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
});
// The list's rows drawn, its page size, and whether the rows fill its room: the last one
// ends inside it, less than a row above its end.
const listFill = () => page.evaluate(() => {
  const grid = document.querySelector('[data-name="dbgLista"]');
  const room = grid.querySelector('.web-grid-scroll').getBoundingClientRect();
  const rows = grid.querySelectorAll('tbody tr');
  const last = rows[rows.length - 1].getBoundingClientRect();
  const fit = Math.floor((grid.querySelector('.web-grid-scroll').clientHeight - grid.querySelector('thead').getBoundingClientRect().height)
    / rows[0].getBoundingClientRect().height);
  const pageSize = window.webApp.renderer.nodes.get(Number(grid.dataset.cid)).props.pageSize;
  return { rows: rows.length, fit, pageSize, fills: last.bottom <= room.bottom + 0.5 && room.bottom - last.bottom < last.height };
});
// The page size the list's room asks for has come back from the server.
const listFitted = () => until('the list fitted to its room', () => {
  const grid = document.querySelector('[data-name="dbgLista"]');
  const rows = grid?.querySelectorAll('tbody tr');
  if (!rows?.length || window.webApp.connection.pending.length) return false;
  const fit = Math.floor((grid.querySelector('.web-grid-scroll').clientHeight - grid.querySelector('thead').getBoundingClientRect().height)
    / rows[0].getBoundingClientRect().height);
  return window.webApp.renderer.nodes.get(Number(grid.dataset.cid)).props.pageSize === fit;
}, null, () => document.querySelectorAll('[data-name="dbgLista"] tbody tr').length);

// Opens the register window (its list filling it, or of fixed height), goes through browsing,
// inserting and changing, and returns its box in each state, checking its bars are in sight.
async function throughStates(opener) {
  await byName(opener).click();
  await byName('dbgLista').locator('tbody tr').first().waitFor();
  await answered();
  const boxes = [await windowBox()];
  assert.deepEqual(await inSight(['btnIncluir', 'btnAlterar', 'btnSalvar', 'btnSair']),
    { btnIncluir: true, btnAlterar: true, btnSalvar: true, btnSair: true }, 'browsing');
  await byName('btnIncluir').click();
  await until('inserting', () => !document.querySelector('[data-name="frmCadastro"] [data-name="dbeNome"] input').disabled);
  await answered();
  boxes.push(await windowBox());
  assert.deepEqual(await inSight(['btnSalvar', 'btnCancelar', 'btnSair']),
    { btnSalvar: true, btnCancelar: true, btnSair: true }, 'inserting');
  await byName('btnCancelar').click();
  await byName('dbgLista').locator('tbody tr').nth(1).click();
  await byName('btnAlterar').click();
  await valueIs('dbeNome', 'BRUNO');
  await answered();
  boxes.push(await windowBox());
  await byName('btnCancelar').click();
  await answered();
  return boxes;
}

function fitsTheScreen(box, width, height) {
  assert.ok(box.y >= 0 && box.y + box.height <= height && box.x >= 0 && box.x + box.width <= width,
    `the window runs off the screen: ${JSON.stringify(box)}`);
}

async function closeWindow() {
  await byName('btnSair').click();
  await page.locator('[data-name="frmCadastro"]').waitFor({ state: 'detached' });
}

const steps = [
  ['at 1366×768 a window fits, its bars in sight, and keeps its size browsing, inserting and changing', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await byName('dbgPessoas').locator('tbody tr').first().waitFor();
    const [browsing, inserting, changing] = await throughStates('btnCadastroFixo');
    fitsTheScreen(browsing, 1366, 768);
    assert.deepEqual(inserting, browsing, 'inserting');
    assert.deepEqual(changing, browsing, 'changing');
    await closeWindow();
  }],
  ['at 1366×768 a list that fills its window shows the rows its room holds', async () => {
    const [browsing, inserting, changing] = await throughStates('btnCadastro');
    fitsTheScreen(browsing, 1366, 768);
    assert.deepEqual([inserting, changing], [browsing, browsing]);
    await listFitted();
    const list = await listFill();
    assert.ok(list.fills && list.rows === list.fit && list.rows > 12, `the list: ${JSON.stringify(list)}`);
  }],
  ['a name fits its field; values that cannot be changed read dark on light', async () => {
    await byName('btnAlterar').click();
    await valueIs('dbeNome', 'BRUNO');
    const name = byName('dbeNome').locator('input');
    await name.fill('PEDRO HENRIQUE SANTOS DA SILVA');
    assert.ok(await name.evaluate((i) => i.scrollWidth <= i.clientWidth), 'the name is cut');
    for (const field of ['dbeCodigo', 'edtCadastro']) {
      assert.equal(await byName(field).locator('input').getAttribute('readonly'), '');
      const ratio = await contrastOf(field);
      assert.ok(ratio >= 4.5, `${field}: contrast ${ratio.toFixed(2)}`);
    }
    // Captions on the dark bar read as well.
    const caption = await byName('dbeCodigo').locator('.web-field-label').evaluate((l) => contrastRatio(l));
    assert.ok(caption >= 4.5, `the caption on the dark bar: contrast ${caption.toFixed(2)}`);
    await byName('btnCancelar').click();
    await answered();
    // Browsing, the record's fields are disabled, and still read.
    await byName('pgcCadastro').locator('[role="tab"]', { hasText: 'Registro' }).click();
    await until('the record browsed', () => document.querySelector('[data-name="frmCadastro"] [data-name="dbeNome"] input').disabled
      && document.querySelector('[data-name="tsRegistro"]').classList.contains('active'));
    for (const field of ['dbeNome', 'dbeNascimento', 'dbeCodigo']) {
      const ratio = await contrastOf(field);
      assert.ok(ratio >= 4.5, `${field}: contrast ${ratio.toFixed(2)}`);
    }
  }],
  ['only a date that can be changed offers its calendar', async () => {
    const trigger = (field) => byName(field).locator('.web-date-trigger');
    assert.equal(await trigger('edtCadastro').isVisible(), false, 'read-only');
    assert.equal(await trigger('dbeNascimento').isVisible(), false, 'disabled');
    await byName('btnAlterar').click();
    await until('changing', () => !document.querySelector('[data-name="frmCadastro"] [data-name="dbeNascimento"] input').disabled);
    assert.equal(await trigger('dbeNascimento').isVisible(), true, 'changing');
    assert.equal(await trigger('edtCadastro').isVisible(), false, 'read-only while changing');
    await byName('btnCancelar').click();
    await answered();
  }],
  ['at 1920×1080 the list shows the rows the taller window holds', async () => {
    const before = (await listFill()).pageSize;
    await page.setViewportSize({ width: 1920, height: 1080 });
    await listFitted();
    const list = await listFill();
    // The table holds 30 rows: a page of more shows them all.
    assert.ok(list.pageSize > before && list.pageSize >= 25 && list.rows === Math.min(30, list.fit),
      `the list: ${JSON.stringify(list)}, before ${before}`);
    fitsTheScreen(await windowBox(), 1920, 1080);
    assert.deepEqual(await inSight(['btnIncluir', 'btnSalvar', 'btnSair']), { btnIncluir: true, btnSalvar: true, btnSair: true });
    await closeWindow();
  }],
  ['at 1920×1080 a window as large as it needs keeps that size in every state', async () => {
    const [browsing, inserting, changing] = await throughStates('btnCadastroFixo');
    fitsTheScreen(browsing, 1920, 1080);
    assert.deepEqual([inserting, changing], [browsing, browsing]);
    await closeWindow();
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
