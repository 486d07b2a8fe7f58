// Keyboard focus: what can take it inside a part of the page, keeping it
// inside a dialog, moving to the next field, and the arrow keys of lists
// (menus, trees) where one item at a time is in the Tab order.

import { shown } from './dom.js';

const FOCUSABLE = 'a[href], button, input, select, textarea, iframe, [tabindex]';

// Elements of `root` the user can reach with Tab, in page order.
export function focusables(root) {
  return [...root.querySelectorAll(FOCUSABLE)].filter((e) => !e.disabled && e.tabIndex >= 0 && shown(e));
}

// Tab and Shift+Tab cycle inside `box`; Escape calls `onEscape` when given.
export function trapFocus(box, onEscape) {
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && onEscape && !e.defaultPrevented) {
      e.preventDefault();
      onEscape();
      return;
    }
    if (e.key !== 'Tab') return;
    const all = focusables(box);
    if (!all.length) { e.preventDefault(); return; }
    const first = all[0];
    const last = all[all.length - 1];
    const inside = box.contains(document.activeElement);
    if (e.shiftKey && (document.activeElement === first || !inside)) { e.preventDefault(); last.focus(); }
    else if (!e.shiftKey && (document.activeElement === last || !inside)) { e.preventDefault(); first.focus(); }
  });
}

// Enter moves on like Tab: the next (or, with `step` -1, the previous) field of `root`.
export function focusNext(root, from, step) {
  const all = focusables(root).filter((e) => e.matches('input, select, textarea, button.web-button'));
  const next = all[all.indexOf(from) + step];
  if (next) { next.focus(); if (next.select) next.select(); }
}

// The index an arrow key leads to in a vertical list of `count` items; -1 when
// the key is not one of the list's.
export function listKey(key, at, count) {
  switch (key) {
    case 'ArrowDown': return (at + 1) % count;
    case 'ArrowUp': return (at - 1 + count) % count;
    case 'Home': return 0;
    case 'End': return count - 1;
    default: return -1;
  }
}

// Only `current` of `items` is in the Tab order; the arrows move between them.
export function rove(items, current) {
  for (const item of items) item.tabIndex = item === current ? 0 : -1;
}
