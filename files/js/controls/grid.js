// The data grid ("grid" kind): the page of rows the server sent, titles that
// sort, a pager, selection, keys and in-cell editing. Rows are named by the key
// the server gave them; every text goes in as text.
(function () {
  'use strict';
  const kinds = window.webKinds || (window.webKinds = {});
  const el = (tag, cls) => { const e = document.createElement(tag); if (cls) e.className = cls; return e; };
  const KEYS = new Set(['Enter', 'Escape', 'Insert', 'Delete', 'ArrowUp', 'ArrowDown', 'F2', 'F4', 'PageUp', 'PageDown']);

  function busy(entry) {
    if (entry.props.loadMask) { entry.mask.textContent = entry.props.loadMask; entry.mask.hidden = false; }
  }

  function editable(entry, column) {
    const p = entry.props;
    return column && column.editor && !column.readOnly && !p.readOnly && p.enabled !== false;
  }

  // Puts an input over a cell; Enter or leaving it sends the text, Escape drops it.
  function startEdit(entry, renderer, td, row, column, initial) {
    if (td.querySelector('input')) return;
    const input = el('input', 'web-grid-editor');
    const ed = column.editor || {};
    input.value = initial ?? td.dataset.text ?? '';
    if (ed.maxLength) input.maxLength = ed.maxLength;
    if (ed.charCase === 'upper') input.style.textTransform = 'uppercase';
    if (ed.mask) { window.webMask.attach(input, () => ed.mask); input.placeholder = window.webMask.blanks(ed.mask); }
    let done = false;
    const finish = (commit) => {
      if (done) return;
      done = true;
      let text = input.value;
      if (ed.mode === 'date') text = window.webMask.completeDate(text);
      if (ed.charCase === 'upper') text = text.toUpperCase();
      input.remove();
      td.firstChild && (td.firstChild.hidden = false);
      if (commit && text !== (td.dataset.text || '')) renderer.event(entry, 'change', { value: { row, field: column.field, text } });
      entry.table.focus();
    };
    input.addEventListener('keydown', (e) => {
      e.stopPropagation();
      if (e.key === 'Enter') { e.preventDefault(); finish(true); }
      if (e.key === 'Escape') { e.preventDefault(); finish(false); }
      if (ed.mode === 'number' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) e.preventDefault();
    });
    input.addEventListener('blur', () => finish(true));
    if (td.firstChild) td.firstChild.hidden = true;
    td.appendChild(input);
    input.focus();
    if (initial === undefined) input.select();
  }

  function rowEvent(entry, renderer, type, row, extra = {}) {
    renderer.event(entry, type, { value: { row, ...extra } });
  }

  kinds.grid = {
    build(entry, renderer) {
      const node = el('div', 'web-grid');
      const scroller = el('div', 'web-grid-scroll');
      const table = el('table');
      table.tabIndex = 0;
      const head = el('thead');
      const body = el('tbody');
      table.append(head, body);
      scroller.appendChild(table);
      const pager = el('div', 'web-grid-pager');
      const mask = el('div', 'web-grid-mask');
      mask.hidden = true;
      node.append(scroller, pager, mask);
      Object.assign(entry, { table, head, body, pager, mask, lastColumn: null });

      body.addEventListener('click', (e) => {
        const td = e.target.closest('td');
        const tr = e.target.closest('tr');
        if (!tr || e.target.closest('input')) return;
        const row = Number(tr.dataset.key);
        const column = td ? entry.props.columns[td.cellIndex] : null;
        entry.lastColumn = column;
        if (column && editable(entry, column) && row === entry.props.current && !e.ctrlKey) {
          startEdit(entry, renderer, td, row, column);
          return;
        }
        rowEvent(entry, renderer, 'click', row, { col: column ? column.field : '', ctrl: e.ctrlKey || e.metaKey });
      });
      body.addEventListener('dblclick', (e) => {
        const tr = e.target.closest('tr');
        if (tr && !e.target.closest('input')) rowEvent(entry, renderer, 'dblclick', Number(tr.dataset.key));
      });
      table.addEventListener('keydown', (e) => {
        e.stopPropagation();
        const p = entry.props;
        const rows = p.rows || [];
        const at = rows.findIndex((r) => r.k === p.current);
        if (KEYS.has(e.key)) {
          e.preventDefault();
          renderer.event(entry, 'keydown', { key: e.key, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey, value: { row: p.current } });
          // The arrows also move the current row, as in any list.
          const step = e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0;
          if (step && rows[at + step]) rowEvent(entry, renderer, 'click', rows[at + step].k, {});
          return;
        }
        // Typing a character starts editing the current cell.
        const column = entry.lastColumn || (p.columns || []).find((c) => editable(entry, c));
        if (e.key.length === 1 && !e.ctrlKey && !e.altKey && editable(entry, column) && at >= 0) {
          const tr = entry.body.children[at];
          const td = tr && tr.children[p.columns.indexOf(column)];
          if (td) { e.preventDefault(); startEdit(entry, renderer, td, p.current, column, e.key); }
        }
      });
      return node;
    },

    update(entry, renderer) {
      const p = entry.props;
      entry.mask.hidden = true;
      const columns = p.columns || [];
      // Titles: a click sorts by the column, the other way round when it is sorted already.
      const tr = el('tr');
      columns.forEach((c, i) => {
        const th = el('th');
        th.textContent = c.title || '';
        th.style.textAlign = c.titleAlign || 'left';
        if (c.width) th.style.width = `${c.width}px`;
        if (i < (p.locked || 0)) th.classList.add('locked');
        if (p.sortField && c.field.toUpperCase() === p.sortField.toUpperCase()) th.classList.add(p.sortDir === 'desc' ? 'sort-desc' : 'sort-asc');
        if (c.sortable) {
          th.classList.add('sortable');
          th.addEventListener('click', () => {
            const desc = th.classList.contains('sort-asc');
            busy(entry);
            renderer.event(entry, 'click', { value: { sort: c.field, dir: desc ? 'desc' : 'asc' } });
          });
        }
        tr.appendChild(th);
      });
      entry.head.replaceChildren(tr);
      const rows = (p.rows || []).map((r) => {
        const row = el('tr');
        row.dataset.key = String(r.k);
        row.classList.toggle('current', r.k === p.current);
        row.classList.toggle('selected', !!r.s || r.k === p.current);
        (r.c || []).forEach((cell, i) => {
          const td = el('td');
          const c = columns[i] || {};
          td.style.textAlign = c.align || 'left';
          td.dataset.text = cell.t || '';
          if (i < (p.locked || 0)) td.classList.add('locked');
          if (cell.c) td.style.color = cell.c;
          if (cell.b) td.style.backgroundColor = cell.b;
          if (cell.w) td.style.fontWeight = 'bold';
          if (cell.i) {
            td.appendChild(el('span', `icon icon-${String(cell.i).replace(/[^\w-]/g, '')}`));
            td.title = cell.t || '';
          } else {
            const span = el('span');
            span.textContent = cell.t || '';
            td.appendChild(span);
          }
          row.appendChild(td);
        });
        return row;
      });
      entry.body.replaceChildren(...rows);
      entry.table.classList.toggle('row-select', !!p.rowSelect);
      // Pager.
      entry.pager.replaceChildren();
      entry.pager.hidden = !p.paged;
      if (p.paged) {
        const go = (page) => { busy(entry); renderer.event(entry, 'click', { value: { page } }); };
        const button = (text, page, title) => {
          const b = el('button', 'web-grid-page');
          b.type = 'button';
          b.textContent = text;
          b.title = title;
          b.disabled = page < 0 || page >= p.pages || page === p.page;
          b.addEventListener('click', () => go(page));
          return b;
        };
        const info = el('span', 'web-grid-info');
        info.textContent = `Página ${p.page + 1} de ${p.pages} (${p.total} registros)`;
        const refresh = el('button', 'web-grid-page');
        refresh.type = 'button';
        refresh.textContent = '⟳';
        refresh.title = 'Atualizar';
        refresh.addEventListener('click', () => { busy(entry); renderer.event(entry, 'click', { value: { refresh: true } }); });
        entry.pager.append(button('«', 0, 'Primeira'), button('‹', p.page - 1, 'Anterior'), info,
          button('›', p.page + 1, 'Próxima'), button('»', p.pages - 1, 'Última'), refresh);
      }
    },
  };
}());
