// The text-like data controls ("field" kind): data edit, memo, number edit,
// date and time pickers. A caption from the server (the field's label) that
// labels the input (drawn, or only named for screen readers), the input with its
// mask, and for dates a calendar (Alt+ArrowDown opens it from the keyboard),
// offered only while the date can be changed. Unless the screen gave a width,
// the input is as wide as its mask or as the longest text its field holds (up to
// WIDEST characters), so a name fits whole and a short code takes a short box.

import { el, button, idOf } from '../dom.js';
import * as mask from '../mask.js';
import { toggleCalendar } from './calendar.js';

const WIDEST = 50;

// The width of the input: room for `chars` characters of the field's case (a box
// too small to click or read below NARROWEST).
const NARROWEST = 4;
function fieldWidth(p) {
  if (p.width || p.mode === 'memo') return '';
  let chars = p.mask ? p.mask.length : Math.min(p.maxLength || 0, WIDEST);
  if (!chars) return '';
  chars = Math.max(chars, NARROWEST);
  // Capitals are wider than the average character ("ch" is the width of a "0").
  const per = p.charCase === 'upper' ? 1.25 : 1.05;
  return `calc(${(chars * per).toFixed(2)}ch + 14px)`;
}

function send(entry, renderer) {
  const p = entry.props;
  let value = entry.input.value;
  if (p.mode === 'date') value = mask.completeDate(value);
  if (p.charCase === 'upper') value = value.toUpperCase();
  if (p.charCase === 'lower') value = value.toLowerCase();
  entry.input.value = value;
  const shown = p.text === p.zero ? '' : (p.text || '');
  if (value !== shown) renderer.event(entry, 'change', { value });
}

// Whether the date can be changed: the field and every control around it enabled, and writable.
const changeable = (entry) => !entry.props.readOnly && entry.props.enabled !== false && !entry.node.closest('.disabled');

function calendar(entry, renderer) {
  if (!changeable(entry)) return;
  toggleCalendar(entry.node, entry.input, entry.props.firstDay, (text) => {
    entry.input.value = text;
    entry.input.focus();
    send(entry, renderer);
  });
}

// The input (a textarea for a memo) with its listeners.
function makeInput(entry, renderer, memo) {
  const input = el(memo ? 'textarea' : 'input');
  mask.attach(input, () => (entry.props.mode === 'memo' ? '' : entry.props.mask));
  input.addEventListener('change', () => send(entry, renderer));
  input.addEventListener('keydown', (e) => {
    const mode = entry.props.mode;
    if (mode === 'date' && e.altKey && e.key === 'ArrowDown') { e.preventDefault(); calendar(entry, renderer); return; }
    // A number does not change with the arrows; a memo keeps Enter for new lines.
    if (mode === 'number' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) e.preventDefault();
    if (mode !== 'memo' && (e.key === 'Enter' || (e.key === 'ArrowUp' && e.ctrlKey))) {
      e.preventDefault();
      send(entry, renderer);
      renderer.focusNext(entry, e.ctrlKey ? -1 : 1);
    }
    if (e.key === 'Enter' && mode === 'memo') e.stopPropagation();
  });
  input.addEventListener('wheel', (e) => { if (entry.props.mode === 'number') e.preventDefault(); }, { passive: false });
  input.addEventListener('blur', () => {
    if (entry.props.mode === 'date') {
      const done = mask.completeDate(input.value);
      if (done !== input.value) { input.value = done; send(entry, renderer); }
    }
  });
  return input;
}

export default {
  field: {
    build(entry, renderer) {
      const node = el('div', 'web-field web-dbfield');
      entry.label = el('label', 'web-field-label');
      entry.input = makeInput(entry, renderer, false);
      node.append(entry.label, entry.input);
      return node;
    },
    update(entry, renderer) {
      const p = entry.props;
      const { node } = entry;
      if ((p.mode === 'memo') !== (entry.input.tagName === 'TEXTAREA')) {
        const other = makeInput(entry, renderer, p.mode === 'memo');
        entry.input.replaceWith(other);
        entry.input = other;
      }
      const { input } = entry;
      entry.label.textContent = p.label || '';
      entry.label.hidden = !p.label;
      entry.label.classList.toggle('web-sr-only', !!p.labelHidden);
      entry.label.htmlFor = idOf(input, 'in');
      if (p.maxLength) input.maxLength = p.maxLength; else input.removeAttribute('maxlength');
      input.readOnly = !!p.readOnly;
      input.disabled = p.enabled === false;
      // The mask's blanks ask for typing: a box that cannot be typed in shows none.
      input.placeholder = p.placeholder || (changeable(entry) ? mask.blanks(p.mask, p.blank) : '');
      input.style.textTransform = p.charCase === 'upper' ? 'uppercase' : p.charCase === 'lower' ? 'lowercase' : '';
      input.inputMode = p.mode === 'number' ? 'decimal' : 'text';
      // Only a new value from the server replaces the text; other changes (the
      // dataset entering edit mode) leave what the user is typing alone.
      const shown = p.text === p.zero ? '' : (p.text || '');
      if (shown !== entry.shown || input !== entry.shownIn) input.value = shown;
      entry.shown = shown;
      entry.shownIn = input;
      let trigger = node.querySelector('.web-date-trigger');
      if (p.mode === 'date' && !trigger) {
        trigger = button('web-date-trigger', '▾');
        // The keyboard opens the calendar from the field itself (Alt+ArrowDown).
        trigger.tabIndex = -1;
        trigger.setAttribute('aria-label', 'Abrir calendário');
        trigger.addEventListener('click', () => calendar(entry, renderer));
        input.after(trigger);
      }
      if (trigger) trigger.hidden = p.mode !== 'date' || !changeable(entry);
      // As wide as what it holds: a three-letter code takes a short box, a name a long one.
      input.style.minWidth = input.style.width = fieldWidth(p);
      if (p.mode === 'date') input.setAttribute('aria-keyshortcuts', 'Alt+ArrowDown'); else input.removeAttribute('aria-keyshortcuts');
    },
  },
};
