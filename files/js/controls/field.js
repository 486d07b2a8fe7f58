// The text-like data controls ("field" kind): data edit, memo, number edit,
// date and time pickers. A caption from the server (the field's label), the
// input with its mask, and for dates a calendar whose weeks start on Sunday.
(function () {
  'use strict';
  const kinds = window.webKinds || (window.webKinds = {});
  const el = (tag, cls) => { const e = document.createElement(tag); if (cls) e.className = cls; return e; };
  const WEEK = ['D', 'S', 'T', 'Q', 'Q', 'S', 'S'];
  const MONTHS = ['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
    'Outubro', 'Novembro', 'Dezembro'];

  function send(entry, renderer) {
    const p = entry.props;
    let value = entry.input.value;
    if (p.mode === 'date') value = window.webMask.completeDate(value);
    if (p.charCase === 'upper') value = value.toUpperCase();
    if (p.charCase === 'lower') value = value.toLowerCase();
    entry.input.value = value;
    const shown = p.text === p.zero ? '' : (p.text || '');
    if (value !== shown) renderer.event(entry, 'change', { value });
  }

  function calendar(entry, renderer) {
    const old = entry.node.querySelector('.web-calendar');
    if (old) { old.remove(); return; }
    const parsed = /^(\d{2})\/(\d{2})\/(\d{4})/.exec(entry.input.value);
    let month = parsed ? new Date(+parsed[3], +parsed[2] - 1, 1) : new Date();
    month = new Date(month.getFullYear(), month.getMonth(), 1);
    const box = el('div', 'web-calendar');
    const draw = () => {
      box.replaceChildren();
      const head = el('div', 'web-calendar-head');
      const prev = el('button'); prev.type = 'button'; prev.textContent = '‹';
      const next = el('button'); next.type = 'button'; next.textContent = '›';
      const title = el('span'); title.textContent = `${MONTHS[month.getMonth()]} ${month.getFullYear()}`;
      prev.addEventListener('click', () => { month = new Date(month.getFullYear(), month.getMonth() - 1, 1); draw(); });
      next.addEventListener('click', () => { month = new Date(month.getFullYear(), month.getMonth() + 1, 1); draw(); });
      head.append(prev, title, next);
      const grid = el('div', 'web-calendar-days');
      for (const d of WEEK) { const h = el('span', 'web-calendar-week'); h.textContent = d; grid.appendChild(h); }
      // Sunday first: the first cell is the Sunday on or before the 1st.
      const first = (month.getDay() - (entry.props.firstDay || 0) + 7) % 7;
      for (let i = 0; i < first; i++) grid.appendChild(el('span'));
      const days = new Date(month.getFullYear(), month.getMonth() + 1, 0).getDate();
      for (let d = 1; d <= days; d++) {
        const b = el('button', 'web-calendar-day'); b.type = 'button'; b.textContent = String(d);
        b.addEventListener('click', () => {
          const two = (n) => String(n).padStart(2, '0');
          entry.input.value = `${two(d)}/${two(month.getMonth() + 1)}/${month.getFullYear()}`;
          box.remove();
          send(entry, renderer);
        });
        grid.appendChild(b);
      }
      box.append(head, grid);
    };
    draw();
    entry.node.appendChild(box);
  }

  // The input (a textarea for a memo) with its listeners.
  function makeInput(entry, renderer, memo) {
    const input = el(memo ? 'textarea' : 'input');
    window.webMask.attach(input, () => (entry.props.mode === 'memo' ? '' : entry.props.mask));
    input.addEventListener('change', () => send(entry, renderer));
    input.addEventListener('keydown', (e) => {
      const mode = entry.props.mode;
      // A number does not change with the arrows; a memo keeps Enter for new lines.
      if (mode === 'number' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) e.preventDefault();
      if (e.key === 'Enter' && mode !== 'memo') {
        e.preventDefault();
        send(entry, renderer);
        renderer.focusNext(entry, e.ctrlKey ? -1 : 1);
      }
      if (e.key === 'Enter' && mode === 'memo') e.stopPropagation();
    });
    input.addEventListener('wheel', (e) => { if (entry.props.mode === 'number') e.preventDefault(); }, { passive: false });
    input.addEventListener('blur', () => {
      if (entry.props.mode === 'date') {
        const done = window.webMask.completeDate(input.value);
        if (done !== input.value) { input.value = done; send(entry, renderer); }
      }
    });
    return input;
  }

  kinds.field = {
    build(entry, renderer) {
      const node = el('div', 'web-field web-dbfield');
      const label = el('span', 'web-field-label');
      entry.input = makeInput(entry, renderer, false);
      entry.label = label;
      node.append(label, entry.input);
      return node;
    },
    update(entry, renderer) {
      const p = entry.props;
      const { input, node } = entry;
      if ((p.mode === 'memo') !== (input.tagName === 'TEXTAREA')) {
        const other = makeInput(entry, renderer, p.mode === 'memo');
        input.replaceWith(other);
        entry.input = other;
      }
      entry.label.textContent = p.label || '';
      entry.label.hidden = !p.label;
      if (p.maxLength) entry.input.maxLength = p.maxLength; else entry.input.removeAttribute('maxlength');
      entry.input.readOnly = !!p.readOnly;
      entry.input.disabled = p.enabled === false;
      entry.input.placeholder = p.placeholder || window.webMask.blanks(p.mask, p.blank);
      entry.input.style.textTransform = p.charCase === 'upper' ? 'uppercase' : p.charCase === 'lower' ? 'lowercase' : '';
      entry.input.inputMode = p.mode === 'number' ? 'decimal' : 'text';
      const shown = p.text === p.zero ? '' : (p.text || '');
      if (entry.input.value !== shown) entry.input.value = shown;
      let trigger = node.querySelector('.web-date-trigger');
      if (p.mode === 'date' && !trigger) {
        trigger = document.createElement('button');
        trigger.type = 'button';
        trigger.className = 'web-date-trigger';
        trigger.textContent = '▾';
        trigger.tabIndex = -1;
        trigger.addEventListener('click', () => { if (!entry.props.readOnly && entry.props.enabled !== false) calendar(entry, renderer); });
        entry.input.after(trigger);
      }
      if (trigger) trigger.hidden = p.mode !== 'date';
    },
  };
}());
