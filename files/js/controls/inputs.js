// Plain inputs: edit, memo, check box, radio group, combo box, file upload.

import { el, button, caption, idOf } from '../dom.js';
import * as mask from '../mask.js';

function caseOf(p, value) {
  if (p.charCase === 'upper') return value.toUpperCase();
  if (p.charCase === 'lower') return value.toLowerCase();
  return value;
}

function field(tag) {
  return (entry, renderer) => {
    const node = el('div', 'web-field');
    const input = el(tag);
    mask.attach(input, () => entry.props.mask);
    input.addEventListener('change', () => {
      input.value = caseOf(entry.props, input.value);
      renderer.event(entry, 'change', { value: input.value });
    });
    node.appendChild(input);
    entry.input = input;
    return node;
  };
}

function updateText(entry) {
  const { input, props: p } = entry;
  if (entry.kind === 'edit') input.type = p.password ? 'password' : 'text';
  if (p.maxLength) input.maxLength = p.maxLength; else input.removeAttribute('maxlength');
  // "___.___.___-__" while empty, where it can be typed.
  input.placeholder = p.placeholder || (p.readOnly || p.enabled === false ? '' : mask.blanks(p.mask));
  input.style.textTransform = p.charCase === 'upper' ? 'uppercase' : p.charCase === 'lower' ? 'lowercase' : '';
  if (p.password) {
    // A password's value never comes from the server; it says when its code replaced the
    // value, and the input is emptied then.
    if (p.reset !== entry.reset) input.value = '';
    entry.reset = p.reset;
    entry.shown = '';
    return;
  }
  entry.reset = undefined;
  // Only a new value from the server replaces what the user is typing.
  if ((p.text || '') !== entry.shown) input.value = p.text || '';
  entry.shown = p.text || '';
}

function drawRadios(entry, renderer) {
  const { node, props: p } = entry;
  const hadFocus = node.contains(document.activeElement);
  for (const old of node.querySelectorAll('label')) old.remove();
  node.style.gridTemplateColumns = `repeat(${p.columns || 1}, auto)`;
  let checked = null;
  (p.items || []).forEach((text, i) => {
    const label = el('label');
    const input = el('input');
    input.type = 'radio';
    input.name = `r${entry.id}`;
    input.checked = i === p.index;
    input.disabled = p.enabled === false || !!p.readOnly;
    input.addEventListener('change', () => renderer.event(entry, 'select', { value: i }));
    const span = el('span');
    span.textContent = text;
    label.append(input, span);
    node.appendChild(label);
    if (input.checked) checked = input;
  });
  if (hadFocus) (checked || node.querySelector('input'))?.focus();
}

// A combo's input: a drop-down list that sends the index picked, or, for a combo that
// takes free text, an edit offering the items that sends the text typed or picked.
function comboInput(entry, renderer, freeText) {
  if (!freeText) {
    const input = el('select');
    input.addEventListener('change', () => renderer.event(entry, 'select', { value: input.selectedIndex }));
    return input;
  }
  const input = el('input');
  const list = el('datalist');
  input.setAttribute('list', idOf(list, 'dl'));
  input.addEventListener('change', () => {
    entry.shown = input.value;
    renderer.event(entry, 'change', { value: input.value });
  });
  entry.node.appendChild(list);
  return input;
}

// The server changed the combo's style: the other input takes the old one's place and state.
function swapComboInput(entry, renderer) {
  const old = entry.input;
  entry.node.querySelector('datalist')?.remove();
  const fresh = comboInput(entry, renderer, old.tagName !== 'INPUT');
  for (const a of ['title', 'aria-labelledby']) if (old.hasAttribute(a)) fresh.setAttribute(a, old.getAttribute(a));
  fresh.disabled = old.disabled;
  fresh.tabIndex = old.tabIndex;
  if (old.tagName === 'SELECT') fresh.readOnly = !!entry.props.readOnly;
  const hadFocus = document.activeElement === old;
  old.replaceWith(fresh);
  entry.input = fresh;
  entry.shown = undefined;
  renderer.listen(entry);
  if (hadFocus) fresh.focus();
}

export default {
  edit: { build: field('input'), update: updateText },
  memo: { build: field('textarea'), update: updateText },
  check: {
    build(entry, renderer) {
      const node = el('label', 'web-check');
      const input = el('input');
      input.type = 'checkbox';
      input.addEventListener('change', () => renderer.event(entry, 'change', { value: input.checked }));
      node.append(input, el('span'));
      entry.input = input;
      return node;
    },
    update(entry) {
      entry.input.checked = !!entry.props.checked;
      entry.node.querySelector('span').textContent = entry.props.text || '';
    },
  },
  radio: {
    build(entry) {
      const node = el('fieldset', 'web-radio');
      node.appendChild(el('legend'));
      return node;
    },
    update(entry, renderer) {
      entry.node.querySelector('legend').textContent = entry.props.text || '';
      drawRadios(entry, renderer);
    },
  },
  combo: {
    build(entry, renderer) {
      const node = el('div', 'web-field');
      entry.node = node;
      entry.input = comboInput(entry, renderer, false);
      node.appendChild(entry.input);
      return node;
    },
    update(entry, renderer) {
      const p = entry.props;
      if ((entry.input.tagName === 'INPUT') !== !!p.freeText) swapComboInput(entry, renderer);
      const items = p.items || [];
      if (p.freeText) {
        const list = entry.node.querySelector('datalist');
        if (list.options.length !== items.length || items.some((t, i) => list.options[i].value !== t)) {
          list.replaceChildren(...items.map((t) => { const o = el('option'); o.value = t; return o; }));
        }
        if ((p.text || '') !== entry.shown) entry.input.value = p.text || '';
        entry.shown = p.text || '';
        return;
      }
      const { input } = entry;
      if (input.options.length !== items.length || items.some((t, i) => input.options[i].text !== t)) {
        input.replaceChildren(...items.map((t) => { const o = el('option'); o.textContent = t; return o; }));
      }
      input.selectedIndex = p.index ?? -1;
    },
  },
  upload: {
    build(entry, renderer) {
      const node = el('div', 'web-upload');
      const input = el('input');
      input.type = 'file';
      input.hidden = true;
      input.tabIndex = -1;
      const pick = button('web-button');
      pick.addEventListener('click', () => input.click());
      input.addEventListener('change', () => { if (input.files[0]) renderer.upload(entry, input.files[0]); input.value = ''; });
      node.append(pick, input);
      entry.input = pick;
      entry.fileInput = input;
      return node;
    },
    update(entry) {
      caption(entry.input, entry.props.text || 'Enviar arquivo');
      entry.fileInput.accept = entry.props.accept || '';
    },
  },
};
