// Keys the page takes for the whole window before any control sees them:
// - Alt+letter presses the button of the top window whose caption underlines that
//   letter (the server hands the letters out, one per button shown in a window), while
//   the user can see it and it is enabled. The browser's own accesskey is not used: its
//   modifiers differ from browser to browser and it clashes with the browser's menus.
// - Alt+PageDown / Alt+PageUp (TAB_KEYS) show the next / previous tab of the innermost
//   page control around the focus, else of the window's first one.
// - While nothing has the focus (the control that had it left with a window that closed),
//   Tab enters the top window at its first field and Escape leaves it as from any of its
//   controls: the keyboard is never stranded outside the window it works in.

import { shown } from './dom.js';
import { stepTab } from './controls/containers.js';
import { focusFirst, onEscape } from './forms.js';

function pressAccessKey(renderer, form, e) {
  const m = /^(?:Key([A-Z])|Digit(\d))$/.exec(e.code);
  if (!m) return;
  const key = (m[1] || m[2]).toLowerCase();
  const target = [...renderer.nodes.values()].find((n) => n.formId === form.id && n.props.accessKey === key
    && shown(n.node));
  if (!target) return;
  e.preventDefault();
  e.stopPropagation();
  if (target.node.disabled) return;
  // Taking the focus first makes the field left behind send what was typed in it, as a
  // click with the mouse does.
  target.node.focus();
  target.node.click();
}

function switchTab(renderer, form, e, step) {
  const usable = (node) => {
    const entry = renderer.nodes.get(Number(node.dataset.cid));
    return entry?.kind === 'pages' && entry.props.tabs !== false && entry.props.enabled !== false && shown(node)
      ? entry : null;
  };
  let pages = null;
  const focused = document.activeElement;
  for (let n = form.win.contains(focused) ? focused.closest('.web-pages') : null; n && !pages;
    n = n.parentElement?.closest('.web-pages')) pages = usable(n);
  if (!pages) for (const n of form.win.querySelectorAll('.web-pages')) if (!pages) pages = usable(n);
  if (!pages) return;
  e.preventDefault();
  e.stopPropagation();
  stepTab(pages, renderer, step);
}

function nothingFocused(renderer, form, e) {
  if (!form.modal || e.altKey || e.ctrlKey || e.metaKey) return;
  if (e.key === 'Tab') {
    e.preventDefault();
    focusFirst(form);
  } else if (e.key === 'Escape') {
    e.preventDefault();
    onEscape(renderer, form);
  }
}

export function installShortcuts(renderer) {
  addEventListener('keydown', (e) => {
    const form = renderer.topForm();
    if (!form) return;
    if (!document.activeElement || document.activeElement === document.body) nothingFocused(renderer, form, e);
    if (!e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.key === 'PageDown' || e.key === 'PageUp') switchTab(renderer, form, e, e.key === 'PageDown' ? 1 : -1);
    else pressAccessKey(renderer, form, e);
  }, true);
}
