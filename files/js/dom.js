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

// A caption without its access-key marks: "&Salvar" -> "Salvar", "P&&D" -> "P&D".
export const plainCaption = (text) => (text || '').replace(/&([\s\S])/g, '$1');

// Writes a caption without its marks, the character at `at` underlined: the access key the
// server gave the control (unique in its window), -1 for none.
export function caption(target, text, at = -1) {
  const t = plainCaption(text);
  target.textContent = '';
  if (at < 0 || at >= t.length) {
    target.textContent = t;
    return;
  }
  const u = el('u');
  u.textContent = t[at];
  target.append(t.slice(0, at), u, t.slice(at + 1));
}

// Announces the access key `key` ("s": Alt+S) of `node`; none removes it.
export function announceKey(node, key) {
  if (key) node.setAttribute('aria-keyshortcuts', `Alt+${key.toUpperCase()}`);
  else node.removeAttribute('aria-keyshortcuts');
}

// Whether the user can see `node`: rendered, not hidden by a style and not in an inert part.
export const shown = (node) => node.checkVisibility({ visibilityProperty: true }) && !node.closest('[inert]');

// Ids for the elements that label or describe others; unique in the page.
let lastId = 0;
export function idOf(node, prefix = 'w') {
  if (!node.id) node.id = `${prefix}${++lastId}`;
  return node.id;
}
