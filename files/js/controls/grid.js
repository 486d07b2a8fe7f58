// The data grid ("grid" kind): the page of rows the server sent, titles that
// sort, a pager, selection, keys and in-cell editing. Rows are named by the key
// the server gave them; every text goes in as text.
//
// Keyboard: the titles that sort are buttons in the Tab order; in the list the
// arrows move the current row, Ctrl+arrows add the next row to the selection,
// Space toggles the current row's selection, Left and Right choose among the editable
// cells, F2 (or typing) edits the chosen cell, unless the screen takes F2 for a search
// of its own, and Enter goes to the server (which does a double click's work with it).

import { el, button, icon, idOf, shown } from '../dom.js';
import * as mask from '../mask.js';

const SERVER_KEYS = new Set(['Enter', 'Escape', 'Insert', 'Delete', 'ArrowUp', 'ArrowDown', 'F2', 'F4', 'PageUp', 'PageDown']);

// Rows are 25 pixels high (styles: css/controls.css), titles about 27.
const ROW_HEIGHT = 25;
const TITLE_HEIGHT = 27;
// A paged grid is drawn as high as its page (up to this many rows), whatever rows it holds
// yet, so that its window keeps its size when the rows come.
const DRAWN_PAGE_ROWS = 17;

function busy(entry) {
  if (entry.props.loadMask) { entry.mask.textContent = entry.props.loadMask; entry.mask.hidden = false; }
}

function editable(entry, column) {
  const p = entry.props;
  return column && column.editor && !column.readOnly && !p.readOnly && p.enabled !== false;
}

const editableColumns = (entry) => (entry.props.columns || []).filter((c) => editable(entry, c));
// Columns are named by their field: each answer of the server brings them anew.
const columnOf = (entry, field) => (entry.props.columns || []).find((c) => c.field === field);

// The cell of the column of `field` in the drawn row of key `row`.
function cellAt(entry, row, field) {
  const tr = [...entry.body.rows].find((r) => Number(r.dataset.key) === row);
  const at = (entry.props.columns || []).findIndex((c) => c.field === field);
  return (at >= 0 && tr?.children[at]) || null;
}

// Puts an input over a cell; Enter or leaving it sends the text, Escape drops it. Tab and
// Shift+Tab go on to the next or previous editable column (from the last one to the next
// row, which the server posts the row for, as any move to another row), and so do the
// right and left arrows at the end or the start of the text, within the row.
function startEdit(entry, renderer, row, column, initial) {
  const td = cellAt(entry, row, column.field);
  if (!td || entry.editor) return;
  const input = el('input', 'web-grid-editor');
  const ed = column.editor || {};
  input.value = initial ?? td.dataset.text ?? '';
  input.setAttribute('aria-label', column.title || column.field);
  if (ed.maxLength) input.maxLength = ed.maxLength;
  if (ed.charCase === 'upper') input.style.textTransform = 'uppercase';
  if (ed.mask) { mask.attach(input, () => ed.mask); input.placeholder = mask.blanks(ed.mask); }
  const editor = { input, row, field: column.field, td, moving: false };
  editor.finish = (commit, refocus = true) => {
    if (entry.editor !== editor) return;
    entry.editor = null;
    let text = input.value;
    if (ed.mode === 'date') text = mask.completeDate(text);
    if (ed.charCase === 'upper') text = text.toUpperCase();
    editor.moving = true;
    input.remove();
    if (editor.td.firstChild) editor.td.firstChild.hidden = false;
    if (commit && text !== (editor.td.dataset.text || '')) {
      renderer.event(entry, 'change', { value: { row: editor.row, field: column.field, text } });
    }
    if (refocus) entry.table.focus();
  };
  input.addEventListener('keydown', (e) => {
    e.stopPropagation();
    const atStart = input.selectionStart === 0 && input.selectionEnd === 0;
    const atEnd = input.selectionStart === input.value.length && input.selectionEnd === input.value.length;
    // The screen's F2 (a search for this line) is taken while typing too: the text typed
    // so far goes first.
    if (e.key === 'F2' && entry.props.f2ToScreen) { e.preventDefault(); editor.finish(true); onKey(entry, renderer, e); }
    if (e.key === 'Enter') { e.preventDefault(); editor.finish(true); }
    if (e.key === 'Escape') { e.preventDefault(); editor.finish(false); }
    if (e.key === 'Tab') {
      e.preventDefault();
      if (!moveEditor(entry, renderer, e.shiftKey ? -1 : 1, true)) editor.finish(true);
    }
    if ((e.key === 'ArrowRight' && atEnd) || (e.key === 'ArrowLeft' && atStart)) {
      if (moveEditor(entry, renderer, e.key === 'ArrowRight' ? 1 : -1, false)) e.preventDefault();
    }
    if (ed.mode === 'number' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) e.preventDefault();
  });
  input.addEventListener('wheel', (e) => { if (ed.mode === 'number') e.preventDefault(); }, { passive: false });
  input.addEventListener('blur', () => { if (!editor.moving) editor.finish(true, false); });
  entry.editor = editor;
  entry.lastField = column.field;
  if (td.firstChild) td.firstChild.hidden = true;
  td.appendChild(input);
  input.focus();
  if (initial === undefined) input.select();
}

// The open editor goes `step` editable columns on (with `wrap`, on to the next or previous
// row past the row's end); false when there is no such cell.
function moveEditor(entry, renderer, step, wrap) {
  const { row, field } = entry.editor;
  const columns = editableColumns(entry);
  const rows = entry.props.rows || [];
  let next = columns[columns.findIndex((c) => c.field === field) + step];
  let nextRow = row;
  if (!next && wrap) {
    const other = rows[rows.findIndex((r) => r.k === row) + step];
    if (!other || !columns.length) return false;
    next = step > 0 ? columns[0] : columns[columns.length - 1];
    nextRow = other.k;
  }
  if (!next || !cellAt(entry, nextRow, next.field)) return false;
  entry.editor.finish(true, false);
  if (nextRow !== row) moveTo(entry, renderer, nextRow, {});
  startEdit(entry, renderer, nextRow, next);
  return true;
}

function rowEvent(entry, renderer, type, row, extra = {}) {
  renderer.event(entry, type, { value: { row, ...extra } });
}

// Arrow keys come faster than the server's answers: the next one moves on from
// the row already asked for.
function moveTo(entry, renderer, row, extra) {
  entry.props.current = row;
  rowEvent(entry, renderer, 'click', row, extra);
}

// The column typing and F2 edit: the one last clicked or moved to, else the first editable.
function currentColumn(entry) {
  const last = columnOf(entry, entry.lastField);
  return editable(entry, last) ? last : editableColumns(entry)[0];
}

function onKey(entry, renderer, e) {
  const p = entry.props;
  const rows = p.rows || [];
  const at = rows.findIndex((r) => r.k === p.current);
  const step = e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0;
  if (step && e.ctrlKey && p.multiSelect) {
    // Ctrl+arrow: the next row becomes current and joins the selection, as a Ctrl+click would.
    e.preventDefault();
    if (rows[at + step]) moveTo(entry, renderer, rows[at + step].k, { ctrl: true });
    return;
  }
  if (e.key === ' ' && p.multiSelect && at >= 0) {
    e.preventDefault();
    rowEvent(entry, renderer, 'click', p.current, { ctrl: true });
    return;
  }
  const column = currentColumn(entry);
  const columns = editableColumns(entry);
  if ((e.key === 'ArrowRight' || e.key === 'ArrowLeft') && !e.altKey && column) {
    // Left and right choose the editable cell that typing or F2 edits.
    e.preventDefault();
    const next = columns[columns.findIndex((c) => c.field === column.field) + (e.key === 'ArrowRight' ? 1 : -1)];
    if (next) { entry.lastField = next.field; markCell(entry); }
    return;
  }
  if (e.key === 'F2' && !p.f2ToScreen && column && at >= 0) {
    e.preventDefault();
    startEdit(entry, renderer, p.current, column);
    return;
  }
  if (SERVER_KEYS.has(e.key)) {
    e.preventDefault();
    renderer.event(entry, 'keydown', { key: e.key, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey, value: { row: p.current } });
    // The arrows also move the current row, as in any list.
    if (step && rows[at + step]) moveTo(entry, renderer, rows[at + step].k, {});
    return;
  }
  // Typing a character starts editing the current cell.
  if (e.key.length === 1 && e.key !== ' ' && !e.ctrlKey && !e.altKey && column && at >= 0) {
    e.preventDefault();
    startEdit(entry, renderer, p.current, column, e.key);
  }
}

// Marks the current row's cell that the keyboard edits, and names it as the active one.
function markCell(entry) {
  for (const old of entry.body.querySelectorAll('td.current-cell')) old.classList.remove('current-cell');
  const column = currentColumn(entry);
  const tr = entry.body.querySelector('tr.current');
  const cell = tr && (column ? cellAt(entry, Number(tr.dataset.key), column.field) : tr.querySelector('td'));
  if (cell && column) cell.classList.add('current-cell');
  if (cell) entry.table.setAttribute('aria-activedescendant', idOf(cell, 'cell'));
  else entry.table.removeAttribute('aria-activedescendant');
}

// A grid that fills its window asks for as many rows a page as its room holds.
export function fitRows(entry, renderer) {
  const p = entry.props;
  if (!p.paged || p.enabled === false || entry.node.closest('.disabled') || !shown(entry.node)) return;
  const rowHeight = entry.body.rows[0]?.getBoundingClientRect().height || ROW_HEIGHT;
  const rows = Math.max(1, Math.floor((entry.scroller.clientHeight - entry.head.getBoundingClientRect().height) / rowHeight));
  const asked = `${rows}/${p.pageSize}`;
  if (rows === p.pageSize || asked === entry.asked) return;
  entry.asked = asked;
  renderer.event(entry, 'click', { value: { fit: rows } });
}

function titles(entry, renderer) {
  const p = entry.props;
  const tr = el('tr');
  tr.setAttribute('aria-rowindex', '1');
  (p.columns || []).forEach((c, i) => {
    const th = el('th');
    th.setAttribute('role', 'columnheader');
    th.style.textAlign = c.titleAlign || 'left';
    if (c.width) th.style.width = `${c.width}px`;
    if (i < (p.locked || 0)) th.classList.add('locked');
    const sorted = p.sortField && c.field.toUpperCase() === p.sortField.toUpperCase();
    if (sorted) th.classList.add(p.sortDir === 'desc' ? 'sort-desc' : 'sort-asc');
    if (c.sortable) {
      // A click sorts by the column, the other way round when it is sorted already.
      th.classList.add('sortable');
      th.setAttribute('aria-sort', sorted ? (p.sortDir === 'desc' ? 'descending' : 'ascending') : 'none');
      const sort = button('web-grid-sort', c.title || '');
      sort.addEventListener('click', () => {
        busy(entry);
        renderer.event(entry, 'click', { value: { sort: c.field, dir: th.classList.contains('sort-asc') ? 'desc' : 'asc' } });
      });
      th.appendChild(sort);
    } else {
      th.textContent = c.title || '';
    }
    tr.appendChild(th);
  });
  entry.head.replaceChildren(tr);
}

// The rows are drawn anew only when their cells changed: a click that only moves the
// current row or the selection keeps their nodes, so the second click of a double-click
// lands on the row the first one hit even when the server's answer comes in between. An
// editor open on a cell moves to the same cell of the new rows, with its text and focus.
function rows(entry) {
  const p = entry.props;
  const drawn = JSON.stringify([(p.rows || []).map((r) => [r.k, r.c]), p.columns, p.locked, p.paged, p.page, p.pageSize]);
  if (drawn !== entry.drawnRows) {
    const editor = entry.editor;
    const focused = editor && document.activeElement === editor.input;
    const [from, to] = editor ? [editor.input.selectionStart, editor.input.selectionEnd] : [0, 0];
    if (editor) { editor.moving = true; editor.input.remove(); }
    drawRows(entry);
    entry.drawnRows = drawn;
    const td = editor && cellAt(entry, editor.row, editor.field);
    if (td) {
      editor.td = td;
      if (td.firstChild) td.firstChild.hidden = true;
      td.appendChild(editor.input);
      if (focused) { editor.input.focus(); editor.input.setSelectionRange(from, to); }
      editor.moving = false;
    } else if (editor) {
      editor.finish(true, focused);   // its row left the page: what was typed still goes
    }
  }
  for (const [n, row] of [...entry.body.rows].entries()) {
    const r = p.rows[n];
    // With several rows to choose, the current row may be out of the selection.
    const selected = !!r.s || (!p.multiSelect && r.k === p.current);
    row.classList.toggle('current', r.k === p.current);
    row.classList.toggle('selected', selected);
    row.setAttribute('aria-selected', String(selected));
  }
  markCell(entry);
}

function drawRows(entry) {
  const p = entry.props;
  const columns = p.columns || [];
  const first = p.paged ? (p.page || 0) * (p.pageSize || 0) : 0;
  entry.body.replaceChildren(...(p.rows || []).map((r, n) => {
    const row = el('tr');
    row.dataset.key = String(r.k);
    row.setAttribute('aria-rowindex', String(first + n + 2));
    (r.c || []).forEach((cell, i) => {
      const td = el('td');
      td.setAttribute('role', 'gridcell');
      const c = columns[i] || {};
      td.style.textAlign = c.align || 'left';
      td.dataset.text = cell.t || '';
      if (i < (p.locked || 0)) td.classList.add('locked');
      if (cell.c) td.style.color = cell.c;
      if (cell.b) td.style.backgroundColor = cell.b;
      if (cell.w) td.style.fontWeight = 'bold';
      if (cell.i) {
        td.appendChild(icon(cell.i));
        td.title = cell.t || '';
        const name = el('span', 'web-sr-only');
        name.textContent = cell.t || '';
        td.appendChild(name);
      } else {
        const span = el('span');
        span.textContent = cell.t || '';
        td.appendChild(span);
      }
      row.appendChild(td);
    });
    return row;
  }));
}

function pager(entry, renderer) {
  const p = entry.props;
  const hadFocus = entry.pager.contains(document.activeElement) ? document.activeElement.dataset.role : '';
  entry.pager.replaceChildren();
  entry.pager.hidden = !p.paged;
  if (!p.paged) return;
  const go = (page) => { busy(entry); renderer.event(entry, 'click', { value: { page } }); };
  const pageButton = (text, page, title, role) => {
    const b = button('web-grid-page', text);
    b.title = title;
    b.setAttribute('aria-label', title);
    b.dataset.role = role;
    b.disabled = page < 0 || page >= p.pages || page === p.page;
    b.addEventListener('click', () => go(page));
    return b;
  };
  const info = el('span', 'web-grid-info');
  info.setAttribute('aria-live', 'polite');
  info.textContent = `Página ${p.page + 1} de ${p.pages} (${p.total} registros)`;
  const refresh = button('web-grid-page', '⟳');
  refresh.title = 'Atualizar';
  refresh.setAttribute('aria-label', 'Atualizar');
  refresh.dataset.role = 'refresh';
  refresh.addEventListener('click', () => { busy(entry); renderer.event(entry, 'click', { value: { refresh: true } }); });
  entry.pager.append(pageButton('«', 0, 'Primeira página', 'first'), pageButton('‹', p.page - 1, 'Página anterior', 'previous'), info,
    pageButton('›', p.page + 1, 'Próxima página', 'next'), pageButton('»', p.pages - 1, 'Última página', 'last'), refresh);
  // The pager is drawn anew with each page: the focus stays on the same button,
  // or on the list when that button can no longer be pressed.
  if (hadFocus) {
    const same = entry.pager.querySelector(`[data-role="${hadFocus}"]`);
    if (same && !same.disabled) same.focus(); else entry.table.focus();
  }
}

export default {
  grid: {
    build(entry, renderer) {
      const node = el('div', 'web-grid');
      const scroller = el('div', 'web-grid-scroll');
      const table = el('table');
      table.tabIndex = 0;
      table.setAttribute('role', 'grid');
      const head = el('thead');
      const body = el('tbody');
      table.append(head, body);
      scroller.appendChild(table);
      const pagerBar = el('div', 'web-grid-pager');
      const gridMask = el('div', 'web-grid-mask');
      gridMask.hidden = true;
      gridMask.setAttribute('role', 'status');
      node.append(scroller, pagerBar, gridMask);
      Object.assign(entry, { table, head, body, scroller, pager: pagerBar, mask: gridMask, lastField: null, input: table, editor: null });

      body.addEventListener('click', (e) => {
        const td = e.target.closest('td');
        const tr = e.target.closest('tr');
        if (!tr || e.target.closest('input')) return;
        const row = Number(tr.dataset.key);
        const column = td ? entry.props.columns[td.cellIndex] : null;
        entry.lastField = column?.field;
        if (column && editable(entry, column) && row === entry.props.current && !e.ctrlKey) {
          startEdit(entry, renderer, row, column);
          return;
        }
        rowEvent(entry, renderer, 'click', row, { col: column ? column.field : '', ctrl: e.ctrlKey || e.metaKey });
      });
      body.addEventListener('dblclick', (e) => {
        const tr = e.target.closest('tr');
        if (tr && !e.target.closest('input')) rowEvent(entry, renderer, 'dblclick', Number(tr.dataset.key));
      });
      // Registered before the renderer's own key listener on the same element, which it replaces.
      table.addEventListener('keydown', (e) => {
        e.stopImmediatePropagation();
        if (!e.target.closest('thead, input')) onKey(entry, renderer, e);
      });
      return node;
    },

    update(entry, renderer) {
      const p = entry.props;
      entry.mask.hidden = true;
      const sortHadFocus = entry.head.contains(document.activeElement) ? document.activeElement.textContent : null;
      titles(entry, renderer);
      if (sortHadFocus !== null) [...entry.head.querySelectorAll('button')].find((b) => b.textContent === sortHadFocus)?.focus();
      rows(entry);
      entry.table.classList.toggle('row-select', !!p.rowSelect);
      entry.table.setAttribute('aria-multiselectable', String(!!p.multiSelect));
      entry.table.setAttribute('aria-rowcount', String((p.paged ? p.total : (p.rows || []).length) + 1));
      entry.table.setAttribute('aria-readonly', String(!(p.columns || []).some((c) => editable(entry, c))));
      entry.node.classList.toggle('web-grid-fill', !!p.fill);
      const pageRows = p.paged && !p.fill && !p.height ? Math.min(p.pageSize || 0, DRAWN_PAGE_ROWS) : 0;
      entry.scroller.style.minHeight = pageRows ? `${TITLE_HEIGHT + pageRows * ROW_HEIGHT}px` : '';
      pager(entry, renderer);
    },
  },
};
