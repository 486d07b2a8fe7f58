// A keyboard-only walk over the data-control test application in Chromium:
// menus and the side tree, fields with masks and dates, the calendar, a
// question box, the grid (sort, page, rows and selection, its cell editor moving
// between columns, Enter on a row), and the register window: its buttons outside
// the Tab order pressed with Alt+letter, its tabs switched with Alt+PageDown/PageUp.
// No mouse.
// Usage: node keyboard.mjs <path of webdata_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const { child, port } = await startServer(process.argv[2]);
const { page, failures, close } = await openBrowser();
const keys = page.keyboard;

await page.addInitScript(() => {
  const last = (name) => [...document.querySelectorAll(`[data-name="${name}"]`)].pop();
  window.probe = {
    text: (name) => last(name)?.textContent,
    value: (name) => last(name)?.querySelector('input')?.value,
    focused: () => {
      const a = document.activeElement;
      return `${a?.tagName} ${a?.getAttribute('role') || ''} "${(a?.textContent || a?.value || '').slice(0, 30)}" in ${a?.closest('[data-name]')?.dataset.name}`;
    },
  };
});
const until = (what, predicate, arg, describe) => waitInPage(page, what, predicate, arg, describe);
const answered = () => until('every event answered', () => window.webApp.connection.settled());
const textIs = (name, text) => until(`${name} shows "${text}"`, ([n, t]) => probe.text(n) === t, [name, text], ([n]) => probe.text(n));
const focusIs = (what, predicate, arg) => until(`focus on ${what}`, predicate, arg, () => probe.focused());

// Presses Tab until the focus is where `predicate(arg)` says; a keyboard user's way there.
async function tabTo(what, predicate, arg, shift = false) {
  const visited = [];
  for (let i = 0; i < 80; i++) {
    if (await page.evaluate(predicate, arg)) return;
    visited.push(await page.evaluate(() => probe.focused()));
    await keys.press(shift ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`Tab never reached ${what}; it went through ${[...new Set(visited)].join(', ')}`);
}
const inControl = (name) => tabTo(name, (n) => document.activeElement?.closest('[data-name]')?.dataset.name === n
  && document.activeElement.matches('input, select, textarea, button, table'), name);
const onButton = (caption) => tabTo(`button ${caption}`, (c) => document.activeElement?.matches('button')
  && document.activeElement.textContent.trim() === c, caption);

// The focus ring shows where the keyboard is (a tree node rings its own row).
async function focusIsVisible() {
  const ring = await page.evaluate(() => {
    const a = document.activeElement;
    const ringed = (e) => e && (getComputedStyle(e).outlineStyle !== 'none' || getComputedStyle(e).boxShadow !== 'none');
    return a.matches(':focus-visible') && (ringed(a) || ringed(a.querySelector(':scope > .web-tree-row')));
  });
  assert.ok(ring, `no visible focus on ${await page.evaluate(() => probe.focused())}`);
}

const steps = [
  ['the page opens with the focus in its first field', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.locator('[data-name="dbgPessoas"] tbody tr').first().waitFor();
    await focusIs('a field', () => document.activeElement?.matches('input, select, textarea'));
  }],
  ['the side tree: arrows move, Enter chooses, the focus stays on the node', async () => {
    await tabTo('the tree', () => document.activeElement?.getAttribute('role') === 'treeitem', null);
    await focusIsVisible();
    await keys.press('End');
    await keys.press('Enter');
    await page.locator('[data-name="menuLateral"] .web-tree-row.selected', { hasText: 'Tipos' }).waitFor();
    await focusIs('the chosen node', () => document.activeElement?.textContent === 'Tipos'
      && document.activeElement.getAttribute('aria-selected') === 'true');
    await keys.press('ArrowUp');
    await keys.press('Enter');                                   // "Pessoas" runs its action
    await textIs('lblAcao', 'acPessoas');
  }],
  ['the main menu: a group opens with the arrows, an entry runs with Enter, Escape closes', async () => {
    await tabTo('the menu bar', () => document.activeElement?.matches('.web-menubar-item'), null, true);
    await keys.press('ArrowDown');
    await focusIs('the first entry', () => document.activeElement?.textContent === '01.01. Pessoas');
    assert.equal(await page.getAttribute('[data-name="mnCadastros"]', 'aria-expanded'), 'true');
    await keys.press('ArrowDown');                               // "01.04. Tabelas", a sub-group
    await keys.press('ArrowRight');
    await focusIs('the sub-group entry', () => document.activeElement?.textContent === '01.04.01. Tipos');
    await keys.press('Escape');
    await focusIs('the sub-group again', () => document.activeElement?.textContent.startsWith('01.04. Tabelas'));
    await keys.press('Escape');
    await focusIs('the bar item', () => document.activeElement?.dataset.name === 'mnCadastros');
    assert.equal(await page.locator('.web-menu-list.open').count(), 0);
    await keys.press('ArrowRight');                              // "02. Relatórios"
    await keys.press('Enter');
    await keys.press('Enter');                                   // "02.01. Lista"
    await textIs('lblAcao', 'acLista');
  }],
  ['a masked field and dates are filled from the keyboard', async () => {
    await inControl('dbeCpf');
    await focusIsVisible();
    await keys.type('12345678909');
    assert.equal(await page.evaluate(() => probe.value('dbeCpf')), '123.456.789-09');
    await inControl('dbeNascimento');
    await keys.type('0503');
    await keys.press('Tab');
    const year = new Date().getFullYear();
    await until('completed date', (y) => probe.value('dbeNascimento') === `05/03/${y}`, year, () => probe.value('dbeNascimento'));
    // The calendar opens from the field and picks the next day.
    await inControl('edtData');
    await keys.press('Alt+ArrowDown');
    await focusIs('today in the calendar', () => document.activeElement?.classList.contains('web-calendar-day'));
    await keys.press('ArrowRight');
    await keys.press('Enter');
    const next = new Date(Date.now() + 86400000);
    const two = (n) => String(n).padStart(2, '0');
    const expected = `${two(next.getDate())}/${two(next.getMonth() + 1)}/${next.getFullYear()}`;
    await until('picked date', (e) => probe.value('edtData') === e, expected, () => probe.value('edtData'));
    await focusIs('the date field again', () => document.activeElement?.closest('[data-name]')?.dataset.name === 'edtData');
    await onButton('Cancelar');
    await keys.press('Enter');
    await until('the edit cancelled', () => probe.value('dbeCpf') === '', null, () => probe.value('dbeCpf'));
  }],
  ['a question box keeps the focus, answers Escape with No and gives the focus back', async () => {
    await onButton('Excluir');
    await keys.press('Enter');
    const dialog = page.locator('[role="dialog"][aria-modal="true"]');
    await dialog.waitFor();
    const name = await page.evaluate(() => {
      const d = document.querySelector('[role="dialog"]');
      return document.getElementById(d.getAttribute('aria-labelledby'))?.textContent;
    });
    assert.match(name, /^Excluir .+\?$/);
    await focusIs('the default answer', () => document.activeElement?.textContent === 'Sim');
    for (let i = 0; i < 4; i++) {
      await keys.press('Tab');
      assert.ok(await page.evaluate(() => document.querySelector('[role="dialog"]').contains(document.activeElement)),
        'Tab left the dialog');
    }
    await keys.press('Escape');
    await until('answered no', () => /: não$/.test(probe.text('lblAcao')), null, () => probe.text('lblAcao'));
    await focusIs('the button that opened it', () => document.activeElement?.textContent === 'Excluir');
    await keys.press('Enter');
    await dialog.waitFor();
    await focusIs('the default answer', () => document.activeElement?.textContent === 'Sim');
    await keys.press('Enter');
    await until('answered yes', () => /: sim$/.test(probe.text('lblAcao')), null, () => probe.text('lblAcao'));
  }],
  ['the grid: titles sort, the pager pages, the arrows and Space select rows', async () => {
    await onButton('Nome');
    await keys.press('Enter');
    await page.locator('[data-name="dbgPessoas"] th[aria-sort="ascending"]', { hasText: 'Nome' }).waitFor();
    await focusIs('the title again', () => document.activeElement?.textContent === 'Nome');
    await keys.press('Enter');
    await page.locator('[data-name="dbgPessoas"] th[aria-sort="descending"]', { hasText: 'Nome' }).waitFor();
    await focusIs('the title still', () => document.activeElement?.textContent === 'Nome');
    // The current row is on the last page of this order: first back to page one.
    await tabTo('the first page button', () => document.activeElement?.getAttribute('aria-label') === 'Primeira página', null);
    await keys.press('Enter');
    await page.locator('[data-name="dbgPessoas"] .web-grid-info', { hasText: /^Página 1 de / }).waitFor();
    await focusIs('the list, the button being off now', () => document.activeElement?.getAttribute('role') === 'grid');
    await tabTo('the next page button', () => document.activeElement?.getAttribute('aria-label') === 'Próxima página', null);
    await keys.press('Enter');
    await page.locator('[data-name="dbgPessoas"] .web-grid-info', { hasText: /^Página 2 de / }).waitFor();
    await focusIs('the next page button still', () => document.activeElement?.getAttribute('aria-label') === 'Próxima página');
    await tabTo('the list', () => document.activeElement?.getAttribute('role') === 'grid', null, true);
    await focusIsVisible();
    const rows = '[data-name="dbgPessoas"] tbody tr';
    const currentAt = (r) => [...document.querySelectorAll(r)].findIndex((tr) => tr.classList.contains('current'));
    // A page without the current row starts from its first row.
    const start = await page.evaluate(currentAt, rows);
    await keys.press('ArrowDown');
    await keys.press('ArrowDown');
    const expected = start < 0 ? 1 : start + 2;
    await until(`row ${expected + 1} current`, ([r, n]) => document.querySelectorAll(r)[n]?.classList.contains('current'),
      [rows, expected], ([r]) => [...document.querySelectorAll(r)].findIndex((tr) => tr.classList.contains('current')));
    await keys.press('Control+ArrowDown');
    await until('two rows selected', (r) => document.querySelectorAll(`${r}[aria-selected="true"]`).length === 2, rows,
      (r) => document.querySelectorAll(`${r}[aria-selected="true"]`).length);
    await keys.press(' ');
    await until('the current row left the selection', ([r, n]) => document.querySelectorAll(`${r}.selected`).length === 1
      && !document.querySelectorAll(r)[n].classList.contains('selected'), [rows, expected + 1]);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'grid');
  }],
  ['the cell editor: Tab, Shift+Tab and the arrows at the text\'s ends go to the next editable column', async () => {
    // In the order of the codes, which the names typed below do not change.
    await onButton('Código');
    await keys.press('Enter');
    await page.locator('[data-name="dbgPessoas"] th[aria-sort="ascending"]', { hasText: 'Código' }).waitFor();
    await tabTo('the list', () => document.activeElement?.getAttribute('role') === 'grid', null, true);
    const rows = '[data-name="dbgPessoas"] tbody tr';
    // A row with one below it on the page.
    if (await page.evaluate((r) => [...document.querySelectorAll(r)].at(-1).classList.contains('current'), rows)) {
      await keys.press('ArrowUp');
    }
    await answered();
    const [first, second] = await page.evaluate((r) => {
      const trs = [...document.querySelectorAll(r)];
      const at = Math.max(0, trs.findIndex((tr) => tr.classList.contains('current')));
      return [trs[at], trs[at + 1]].map((tr) => tr.children[0].textContent);
    }, rows);
    const cellIs = (id, column, text) => until(`row ${id} column ${column} shows "${text}"`,
      ([r, i, c, t]) => [...document.querySelectorAll(r)].find((tr) => tr.children[0].textContent === i)?.children[c]?.textContent === t,
      [rows, id, column, text],
      ([r, i, c]) => [...document.querySelectorAll(r)].find((tr) => tr.children[0].textContent === i)?.children[c]?.textContent);
    const currentIs = (id) => until(`row ${id} current`, (i) => document.querySelector('[data-name="dbgPessoas"] tbody tr.current td')
      ?.textContent === i, id, () => document.querySelector('[data-name="dbgPessoas"] tbody tr.current td')?.textContent);
    const editorOn = (title) => focusIs(`the editor of ${title}`, (t) => document.activeElement?.classList.contains('web-grid-editor')
      && document.activeElement.getAttribute('aria-label') === t, title);
    await keys.press('F2');                                   // the first editable column: Nome
    await editorOn('Nome');
    await keys.type('zuleica');
    await keys.press('Tab');                                  // "Nascimento" has no editor: skipped
    await editorOn('Valor');
    await cellIs(first, 1, 'ZULEICA');
    await keys.type('77,5');
    await keys.press('Tab');                                  // on to the next row's first editable column
    await editorOn('Nome');
    await cellIs(first, 3, '77,50');
    await currentIs(second);
    await keys.press('Shift+Tab');                            // back to the row before, its last editable column
    await editorOn('Valor');
    await currentIs(first);
    await keys.press('End');
    await keys.press('ArrowLeft');                            // inside the text: the caret moves
    await editorOn('Valor');
    await keys.press('Home');
    await keys.press('ArrowLeft');                            // at its start: the column before
    await editorOn('Nome');
    await keys.type('X');
    await keys.press('Escape');                               // cancels this cell's edit only
    await focusIs('the list', () => document.activeElement?.getAttribute('role') === 'grid');
    await cellIs(first, 1, 'ZULEICA');
    await cellIs(first, 3, '77,50');
    // Without an editor the arrows choose the cell typing edits.
    await keys.press('ArrowRight');
    await keys.type('8');
    await editorOn('Valor');
    await keys.press('Escape');
  }],
  ['Enter on a row does what its double click does', async () => {
    const id = await page.evaluate(() => document.querySelector('[data-name="dbgPessoas"] tbody tr.current td').textContent);
    await keys.press('Enter');
    await textIs('lblEventos', `dblclick ${id}`);
  }],
  ['Alt+letter presses the buttons of the top window, each letter unique there', async () => {
    await keys.press('Alt+d');                                // the main form's "Ca&dastro"
    const win = page.locator('[data-name="frmCadastro"]');
    await win.waitFor();
    const shown = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('[data-name="frmCadastro"] button.web-button')]
      .filter((b) => b.checkVisibility()).map((b) => [b.dataset.name,
        `${b.querySelector('u')?.textContent} ${b.getAttribute('aria-keyshortcuts')} ${b.tabIndex}`])));
    assert.deepEqual(shown, {
      btnIncluir: 'I Alt+I -1', btnAlterar: 'A Alt+A -1', btnImprimir: 'm Alt+M -1', btnSalvar: 'S Alt+S -1',
      btnCancelar: 'C Alt+C -1', btnCopiar: 'n Alt+N -1', btnSair: 'r Alt+R -1',
    });
    // "Salvar" is disabled while browsing and the main form's button is under the window:
    // their letters send nothing.
    await keys.press('Alt+s');
    await keys.press('Alt+d');
    assert.equal(await page.evaluate(() => window.webApp.connection.pending.length), 0);
    assert.equal(await page.locator('.web-window').count(), 1);
    await keys.press('Alt+i');
    await focusIs('the name', () => document.activeElement?.closest('[data-name]')?.dataset.name === 'dbeNome');
    await keys.type('pedro henrique santo');
    await keys.press('Alt+n');                                // "Copiar &nome": what was typed goes first
    await textIs('lblCopia', 'PEDRO HENRIQUE SANTO');
    await keys.press('Alt+c');
    await until('browsing again', () => !document.querySelector('[data-name="btnIncluir"]').disabled);
  }],
  ['Alt+PageDown and Alt+PageUp switch the tabs of the page control around the focus', async () => {
    const selected = (pages) => page.evaluate((p) => document.querySelector(`[data-name="${p}"] [role="tab"][aria-selected="true"]`)?.textContent, pages);
    const tabIs = (pages, caption) => until(`${pages} on "${caption}"`, ([p, c]) => document.querySelector(`[data-name="${p}"] [role="tab"][aria-selected="true"]`)?.textContent === c
      && document.activeElement?.textContent === c, [pages, caption], () => probe.focused());
    assert.equal(await page.getAttribute('[data-name="pgcCadastro"] [role="tablist"]', 'aria-keyshortcuts'), 'Alt+PageDown Alt+PageUp');
    await inControl('dbgLista');
    await keys.press('Alt+PageDown');
    await tabIs('pgcCadastro', 'Registro');
    await keys.press('Alt+PageUp');
    await tabIs('pgcCadastro', 'Lista');
    await keys.press('Alt+a');                                // changes the current row: the record
    await focusIs('the name', () => document.activeElement?.closest('[data-name]')?.dataset.name === 'dbeNome');
    await inControl('dbeValor');
    await keys.press('Alt+PageDown');                         // the inner pages, around the focus
    await tabIs('pgcDetalhes', 'Observações');
    assert.equal(await selected('pgcCadastro'), 'Registro');
    await keys.press('Alt+PageUp');
    await tabIs('pgcDetalhes', 'Dados');
    await keys.press('Alt+c');
    await until('browsing again', () => !document.querySelector('[data-name="btnSair"]').disabled);
    await keys.press('Alt+r');                                // "Sai&r"
    await page.locator('[data-name="frmCadastro"]').waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
