// Draws the session's forms from the server's batches and turns the user's
// actions into events. Every text goes in as text (textContent, value, title);
// the only markup the page takes from the server is the end page template.
//
// Each control kind (files/js/controls) is { build(entry, renderer) -> node,
// update(entry, renderer) }: `entry.props` holds the control's properties,
// `entry.input` the element that takes the keyboard, `entry.inner` where its
// children go, and `renderer.event(entry, type, extra)` sends one of its events.

import { idOf } from './dom.js';
import { focusNext } from './focus.js';
import { errorMark } from './marks.js';
import { showForm, closeForm } from './forms.js';
import * as boxes from './boxes.js';
import { kinds } from './controls/index.js';
import { popupFromServer } from './controls/menus.js';
import { fitRows } from './controls/grid.js';
import { installShortcuts } from './shortcuts.js';

const SPECIAL_KEYS = new Set(['Enter', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
  'Insert', 'Delete', 'Home', 'End', 'PageUp', 'PageDown',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

// Kinds drawn as a field: a box to type in or choose from, beside its caption.
const FIELD_KINDS = new Set(['edit', 'memo', 'combo', 'field']);

export class Renderer {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.forms = new Map();     // form id -> { id, box, win, titleText, body, mask, modal, returnTo }
    this.nodes = new Map();     // control id -> entry
    this.toasts = boxes.toastRegion();
    document.body.appendChild(this.toasts);
    installShortcuts(this);
    addEventListener('resize', () => this.fit());
  }

  apply(ops) {
    for (const op of ops) {
      switch (op.op) {
        case 'form': showForm(this, op.form); break;
        case 'set': this.update(op.id, op.props); break;
        case 'close': closeForm(this, op.form); break;
        case 'reset': for (const id of [...this.forms.keys()]) closeForm(this, id); break;
        case 'focus': this.focus(op.id); break;
        case 'popup': popupFromServer(this, op); break;
        case 'toast': boxes.toast(this.toasts, op); break;
        case 'alert': boxes.alert(this, op); break;
        case 'open': boxes.open(op); break;
        case 'download': boxes.download(op); break;
        case 'end': boxes.end(this, op); break;
        case 'expired': location.reload(); break;
        case 'done': case 'idle': this.unmask(); break;
        default: break;
      }
    }
    this.fit();
  }

  // Grids that fill their window say how many rows fit in it, once it is drawn.
  fit() {
    requestAnimationFrame(() => {
      for (const entry of this.nodes.values()) if (entry.kind === 'grid' && entry.props.fill) fitRows(entry, this);
    });
  }

  // The top dialog takes the keyboard and the pointer; everything under it is inert.
  layer() {
    const layers = [...this.root.children].filter((c) => c.matches('.web-page, .web-backdrop'));
    const top = layers.filter((c) => c.matches('.web-backdrop')).pop();
    for (const c of layers) c.inert = !!top && c !== top;
  }

  topForm() {
    const box = [...this.root.children].filter((c) => c.matches('.web-page, .web-backdrop')).pop();
    return [...this.forms.values()].find((f) => f.box === box) || null;
  }

  // The id of the control that has the focus, 0 when none.
  focusedControl() {
    const owner = document.activeElement?.closest?.('[data-cid]');
    return owner ? Number(owner.dataset.cid) : 0;
  }

  // ---- controls ----

  build(tree, formId) {
    const kind = kinds[tree.kind] ? tree.kind : 'unknown';
    const entry = { kind, node: null, input: null, inner: null, props: {}, formId, id: tree.id, serverClasses: [] };
    entry.node = kinds[kind].build(entry, this);
    entry.node.dataset.name = tree.name || '';
    entry.node.dataset.cid = String(tree.id);
    this.nodes.set(tree.id, entry);
    this.listen(entry);
    for (const child of tree.children || []) entry.inner.appendChild(this.build(child, formId));
    this.update(tree.id, tree);
    return entry.node;
  }

  // A control leaving the page lets go of what it holds outside it (a camera).
  dispose(entry) {
    kinds[entry.kind]?.dispose?.(entry);
  }

  event(entry, type, extra = {}) {
    const form = this.forms.get(entry.formId);
    const control = entry.kind === 'form' ? 0 : entry.id;
    if (entry.props.wait && form) this.showMask(form, entry.props.wait);
    return this.send({ form: entry.formId, control, type, ...extra });
  }

  listen(entry) {
    const target = entry.input || entry.node;
    target.addEventListener('focus', () => {
      if (entry.props.selectOnFocus && target.select) target.select();
      if (entry.props.events?.includes('enter')) this.event(entry, 'enter');
    });
    target.addEventListener('blur', () => { if (entry.props.events?.includes('exit')) this.event(entry, 'exit'); });
    target.addEventListener('keydown', (e) => this.key(entry, e));
  }

  key(entry, e) {
    // Enter moves to the next field and Ctrl+Up (or Ctrl+Enter) to the previous one, never
    // round past either end (a memo keeps Enter for new lines).
    const field = entry.kind === 'edit' || entry.kind === 'combo' || entry.kind === 'check';
    const move = field && (e.key === 'Enter' || (e.key === 'ArrowUp' && e.ctrlKey));
    // What was typed reaches the server before the key, so a handler of Enter reads it.
    if (move && entry.input && entry.kind === 'edit') entry.input.dispatchEvent(new Event('change'));
    if (SPECIAL_KEYS.has(e.key) && entry.props.events?.includes('keydown')) {
      // A screen that takes F-keys takes them from the browser too (F5 would reload the page);
      // one that takes Escape decides itself whether its window closes (the server presses
      // the window's cancel button when none of its handlers took the key).
      if (/^F\d+$/.test(e.key) || e.key === 'Escape') e.preventDefault();
      this.event(entry, 'keydown', { key: e.key, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey });
    }
    if (move) {
      e.preventDefault();
      this.focusNext(entry, e.ctrlKey ? -1 : 1);
    }
  }

  focusNext(entry, step) {
    const form = this.forms.get(entry.formId);
    if (form) focusNext(form.win, entry.input || entry.node, step);
  }

  update(id, props) {
    const entry = this.nodes.get(id);
    if (!entry) return;
    Object.assign(entry.props, props);
    const p = entry.props;
    const { kind, node, input } = entry;
    const target = kind === 'form' ? entry.form.win : node;
    if (kind !== 'form') target.hidden = p.visible === false;
    target.classList.toggle('disabled', p.enabled === false);
    // The colour of a field is its input's: its caption stays on its container's background.
    if (!FIELD_KINDS.has(kind)) target.style.backgroundColor = p.color || '';
    if (p.hint) target.title = p.hint; else target.removeAttribute('title');
    if (input && input !== target) { if (p.hint) input.title = p.hint; else input.removeAttribute('title'); }
    if (p.width) target.style.width = `${p.width}px`;
    if (p.height && kind !== 'form') target.style.minHeight = `${p.height}px`;
    for (const c of entry.serverClasses) target.classList.remove(c);
    entry.serverClasses = (p.classes || []).filter((c) => /^[\w-]+$/.test(c));
    for (const c of entry.serverClasses) target.classList.add(c);
    if (entry.inner) entry.inner.classList.toggle('row', p.layout === 'row');
    if (input) {
      input.disabled = p.enabled === false;
      if ('readOnly' in input) input.readOnly = !!p.readOnly;
      input.tabIndex = p.tabStop === false ? -1 : 0;
    }
    errorMark(entry, p.error);
    kinds[kind].update(entry, this);
    if (FIELD_KINDS.has(kind)) entry.input.style.backgroundColor = p.color || '';
    this.nameByLabel(entry);
  }

  // A label that names a control of its form is that control's name for screen readers,
  // whatever its kind; the link is made again when the control draws a new input.
  linkLabels(formId) {
    for (const entry of this.nodes.values()) if (entry.formId === formId && entry.props.for) this.linkLabel(entry);
  }

  linkLabel(label) {
    const target = this.nodes.get(label.props.for);
    if (!target) return;
    target.labelledBy = idOf(label.node, 'lbl');
    this.nameByLabel(target);
  }

  nameByLabel(entry) {
    if (!entry.labelledBy) return;
    (entry.input || entry.node).setAttribute('aria-labelledby', entry.labelledBy);
  }

  // The upload goes chunk by chunk, each after the server took the one before.
  async upload(entry, file) {
    const chunk = entry.props.chunk || 32768;
    const form = this.forms.get(entry.formId);
    for (let offset = 0; offset === 0 || offset < file.size; offset += chunk) {
      const bytes = new Uint8Array(await file.slice(offset, offset + chunk).arrayBuffer());
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      const seq = this.send({ form: entry.formId, control: entry.id, type: 'upload',
        value: { name: file.name, size: file.size, offset, data: btoa(binary) } });
      if (form) this.showMask(form, `${Math.min(100, Math.round(((offset + bytes.length) * 100) / (file.size || 1)))} %`);
      if (!(await this.connection.whenDone(seq))) break;
    }
    if (form) this.hideMask(form);
  }

  focus(id, select = true) {
    const entry = this.nodes.get(id);
    const target = entry && (entry.input || entry.node);
    if (!target || !target.focus) return;
    // A control with the focus inside it already (a grid's open cell editor, which the user
    // may be typing in) keeps it where it is.
    if (document.activeElement !== target && entry.node.contains(document.activeElement)) return;
    // A control the server sends back to while a dialog covers it (a field refused with a
    // message) takes the focus when that dialog closes.
    const top = this.topForm();
    if (top && top.modal && entry.formId !== top.id) { top.returnTo = id; return; }
    target.focus();
    if (select && target.select) target.select();
  }

  showMask(form, text) {
    form.mask.textContent = text;
    form.mask.hidden = false;
    form.win.setAttribute('aria-busy', 'true');
  }

  hideMask(form) {
    form.mask.hidden = true;
    form.win.removeAttribute('aria-busy');
  }

  unmask() {
    for (const form of this.forms.values()) if (!this.nodes.get(form.id)?.props.mask) this.hideMask(form);
  }
}
