// Small element helpers shared by the renderer and the control kinds. Every
// text goes in as text; class names and icon names from the server are cleaned
// to word characters first.

export function el(tag, className) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  return e;
}

// A button that never submits anything.
export function button(className, text) {
  const b = el('button', className);
  b.type = 'button';
  if (text !== undefined) b.textContent = text;
  return b;
}

export const cleanName = (text) => String(text ?? '').replace(/[^\w-]/g, '');

export function icon(name) {
  const i = el('span', `icon icon-${cleanName(name)}`);
  i.setAttribute('aria-hidden', 'true');
  return i;
}

// "&Salvar" -> "Salvar" with the S underlined; returns the access key ("s").
export function caption(target, text) {
  target.textContent = '';
  const t = text || '';
  const i = t.search(/&[^&]/);
  if (i < 0) {
    target.textContent = t.replace(/&&/g, '&');
    return '';
  }
  const u = el('u');
  u.textContent = t[i + 1];
  target.append(t.slice(0, i).replace(/&&/g, '&'), u, t.slice(i + 2).replace(/&&/g, '&'));
  return t[i + 1].toLowerCase();
}

// A caption without its access-key marks, for names and plain texts.
export const plainCaption = (text) => (text || '').replace(/&(&?)/g, '$1');

// Ids for the elements that label or describe others; unique in the page.
let lastId = 0;
export function idOf(node, prefix = 'w') {
  if (!node.id) node.id = `${prefix}${++lastId}`;
  return node.id;
}
