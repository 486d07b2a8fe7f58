// Forms: the main form fills the page; a modal form (and a message or question
// box, which is a modal form of the server too) is a dialog over a page the
// user can no longer reach: named by its title (or a box by its text), Tab
// kept inside, Escape as its way out (its cancel button, else its close button;
// a window without either keeps Escape), and the focus given back on close to
// the control that had it when the dialog opened. A window keeps the size it
// first had (within the screen): neither another sheet, nor rows coming, nor
// a panel shown resize it under the user's eyes; its body scrolls instead.

import { el, button, idOf, shown } from './dom.js';
import { focusables, trapFocus } from './focus.js';

const CANCEL = 2;
const NO = 7;

// The button Escape presses in a box: Cancel, else No, else its only button.
function escapeButton(renderer, form) {
  const buttons = [...renderer.nodes.values()]
    .filter((n) => n.formId === form.id && n.kind === 'button' && !n.node.disabled && !n.node.hidden);
  return buttons.find((b) => b.props.modalResult === CANCEL) || buttons.find((b) => b.props.modalResult === NO)
    || (buttons.length === 1 ? buttons[0] : null);
}

// A window's cancel button, while it can be pressed.
function cancelButton(renderer, form) {
  return [...renderer.nodes.values()].find((n) => n.formId === form.id && n.kind === 'button' && n.props.cancel
    && !n.node.disabled && shown(n.node));
}

export function onEscape(renderer, form) {
  if (form.win.classList.contains('box')) {
    const target = escapeButton(renderer, form);
    if (target) target.node.click();
    return;
  }
  const cancel = cancelButton(renderer, form);
  if (cancel) cancel.node.click();
  else if (form.closeButton) renderer.send({ form: form.id, control: 0, type: 'close' });
}

function frame(renderer, tree) {
  const modal = !!tree.modal;
  const box = el('div', modal ? 'web-backdrop' : 'web-page');
  const win = el(modal ? 'div' : 'main', modal ? 'web-window' : 'web-main');
  win.dataset.name = tree.name || ''; // tests and tools find a window by its form's name
  const title = el('div', 'web-title');
  const titleText = el('h2', 'web-title-text');
  title.appendChild(titleText);
  const body = el('div', 'web-body');
  const mask = el('div', 'web-mask');
  mask.hidden = true;
  mask.setAttribute('role', 'status');
  const form = { id: tree.id, box, win, titleText, body, mask, modal, closeButton: tree.closeButton !== false };
  if (modal) {
    win.setAttribute('role', 'dialog');
    win.setAttribute('aria-modal', 'true');
    win.tabIndex = -1;
    if (form.closeButton) {
      const close = button('web-close', '×');
      close.title = 'Fechar';
      close.setAttribute('aria-label', 'Fechar');
      close.addEventListener('click', () => renderer.send({ form: tree.id, control: 0, type: 'close' }));
      title.appendChild(close);
    }
    trapFocus(win, () => onEscape(renderer, form));
  }
  win.append(title, body, mask);
  box.appendChild(win);
  return form;
}

// A dialog is named by its title; a box without one by its message.
export function nameDialog(form) {
  if (!form.modal) return;
  const message = form.body.querySelector('[data-name="text"]');
  const named = form.titleText.textContent ? form.titleText : message;
  if (named) form.win.setAttribute('aria-labelledby', idOf(named, 'dlg'));
  if (message && form.win.classList.contains('box')) form.win.setAttribute('aria-describedby', idOf(message, 'dlg'));
}

// Fixes the window's size once it is drawn and showing; a window that holds a grid filling
// it is as high as the screen already, so only its width is fixed.
export function keepSize(form, old) {
  if (!form.modal) return;
  const win = form.win;
  if (old?.kept) {
    form.kept = old.kept;
    win.style.width ||= form.kept.width;
    if (form.kept.height) win.style.height ||= form.kept.height;
    return;
  }
  requestAnimationFrame(() => {
    if (form.kept || !win.isConnected || form.box.classList.contains('web-form-hidden')) return;
    const r = win.getBoundingClientRect();
    form.kept = { width: win.style.width || `${Math.ceil(r.width)}px`,
      height: win.matches(':has(.web-grid-fill)') ? '' : `${Math.ceil(r.height)}px` };
    win.style.width = form.kept.width;
    if (form.kept.height) win.style.height = form.kept.height;
  });
}

// The controls of a window let go of what they hold outside the page (a camera) and leave
// the renderer's table.
function disposeControls(renderer, formId) {
  for (const [cid, n] of [...renderer.nodes]) {
    if (n.formId !== formId) continue;
    renderer.dispose(n);
    renderer.nodes.delete(cid);
  }
}

export function showForm(renderer, tree) {
  const old = renderer.forms.get(tree.id);
  if (old) disposeControls(renderer, tree.id);
  const form = frame(renderer, tree);
  form.returnTo = old ? old.returnTo : renderer.focusedControl();
  const hadFocus = old && old.win.contains(document.activeElement) ? renderer.focusedControl() : 0;
  renderer.forms.set(tree.id, form);
  renderer.nodes.set(tree.id, { kind: 'form', node: form.win, props: {}, formId: tree.id, id: tree.id, form, serverClasses: [] });
  for (const child of tree.children || []) form.body.appendChild(renderer.build(child, tree.id));
  renderer.update(tree.id, tree);
  renderer.linkLabels(tree.id);
  nameDialog(form);
  if (old) old.box.replaceWith(form.box); else renderer.root.appendChild(form.box);
  keepSize(form, old);
  renderer.layer();
  // A form drawn again keeps the focus where it was; a new one takes it.
  if (hadFocus) renderer.focus(hadFocus, false);
  else if (!old) focusFirst(form);
}

export function closeForm(renderer, id) {
  const form = renderer.forms.get(id);
  if (!form) return;
  const hadFocus = form.box.contains(document.activeElement) || document.activeElement === document.body;
  form.box.remove();
  renderer.forms.delete(id);
  disposeControls(renderer, id);
  renderer.layer();
  if (!hadFocus) return;
  if (form.returnTo && renderer.nodes.has(form.returnTo)) renderer.focus(form.returnTo, false);
  // The control that had it may be hidden or disabled now (a page's "Finalizar"): the window
  // takes the focus at its first field, so the keyboard keeps a place.
  if (!document.activeElement || document.activeElement === document.body) {
    const top = renderer.topForm();
    if (top) focusFirst(top);
  }
}

export function focusFirst(form) {
  const preferred = form.win.querySelector('button.default:not([disabled])')
    || focusables(form.body).find((e) => e.matches('input:not([readonly]), select, textarea:not([readonly])'))
    || focusables(form.body)[0];
  if (preferred) preferred.focus();
  else if (form.modal) form.win.focus();
}
