// Draws the session's forms from the server's batches and turns the user's
// actions into events. Every text goes in as text (textContent, value, title);
// the only markup the page takes from the server is the end page template.
//
// Further control kinds come from scripts listed before this one, which put
// { build(entry, renderer) -> node, update(entry, renderer) } into
// window.webKinds[kind]; `entry.props` holds the control's properties and
// `renderer.event(entry, type, extra)` sends one of its events.

const SPECIAL_KEYS = new Set(['Enter', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
  'Insert', 'Delete', 'Home', 'End', 'PageUp', 'PageDown',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12']);

function el(tag, className) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  return e;
}

// "&Salvar" -> "Salvar" with the S underlined, and the access key "s".
function caption(target, text) {
  target.textContent = '';
  const i = (text || '').search(/&[^&]/);
  if (i < 0) {
    target.textContent = (text || '').replace(/&&/g, '&');
    return '';
  }
  const u = el('u');
  u.textContent = text[i + 1];
  target.append(text.slice(0, i).replace(/&&/g, '&'), u, text.slice(i + 2).replace(/&&/g, '&'));
  return text[i + 1].toLowerCase();
}

// Browser-side input mask: 9 a digit, a a letter, * anything; other characters are literal.
function applyMask(mask, value) {
  let out = '';
  let v = 0;
  for (let m = 0; m < mask.length && v < value.length; m++) {
    const kind = mask[m];
    if (kind === '9' || kind === 'a' || kind === '*') {
      while (v < value.length) {
        const c = value[v++];
        if ((kind === '9' && /\d/.test(c)) || (kind === 'a' && /\p{L}/u.test(c)) || kind === '*') { out += c; break; }
      }
    } else {
      out += kind;
      if (value[v] === kind) v++;
    }
  }
  return out;
}

export class Renderer {
  constructor(root, send) {
    this.root = root;
    this.send = send;
    this.forms = new Map();     // form id -> { node, box, props }
    this.nodes = new Map();     // control id -> { kind, node, input, props, formId }
    this.toasts = el('div', 'web-toasts');
    root.appendChild(this.toasts);
  }

  apply(ops) {
    for (const op of ops) {
      switch (op.op) {
        case 'form': this.showForm(op.form); break;
        case 'set': this.update(op.id, op.props); break;
        case 'close': this.closeForm(op.form); break;
        case 'reset': for (const id of [...this.forms.keys()]) this.closeForm(id); break;
        case 'focus': this.focus(op.id); break;
        case 'toast': this.toast(op); break;
        case 'alert': this.alert(op); break;
        case 'open': this.open(op); break;
        case 'download': this.download(op); break;
        case 'end': this.end(op); break;
        case 'expired': location.reload(); break;
        case 'done': case 'idle': this.unmask(); break;
        default: break;
      }
    }
  }

  // ---- forms ----

  showForm(tree) {
    const old = this.forms.get(tree.id);
    const box = el('div', tree.modal ? 'web-backdrop' : 'web-page');
    const win = el('div', tree.modal ? 'web-window' : 'web-main');
    const title = el('div', 'web-title');
    const titleText = el('span', 'web-title-text');
    title.appendChild(titleText);
    if (tree.modal) {
      const close = el('button', 'web-close');
      close.type = 'button';
      close.textContent = '×';
      close.title = 'Fechar';
      close.addEventListener('click', () => this.send({ form: tree.id, control: 0, type: 'close' }));
      title.appendChild(close);
    }
    const body = el('div', 'web-body');
    const mask = el('div', 'web-mask');
    mask.hidden = true;
    win.append(title, body, mask);
    box.appendChild(win);
    const form = { id: tree.id, box, win, titleText, body, mask, props: {} };
    this.forms.set(tree.id, form);
    this.nodes.set(tree.id, { kind: 'form', node: win, props: {}, formId: tree.id, form });
    for (const child of tree.children || []) body.appendChild(this.build(child, tree.id));
    this.update(tree.id, tree);
    if (old) old.box.replaceWith(box); else this.root.insertBefore(box, this.toasts);
    if (!old) this.focusFirst(form);
  }

  closeForm(id) {
    const form = this.forms.get(id);
    if (!form) return;
    form.box.remove();
    this.forms.delete(id);
    for (const [cid, n] of [...this.nodes]) if (n.formId === id) this.nodes.delete(cid);
  }

  focusFirst(form) {
    const preferred = form.win.querySelector('button.default:not([disabled])')
      || form.win.querySelector('input:not([disabled]):not([readonly]), select:not([disabled]), textarea:not([disabled])');
    if (preferred) preferred.focus();
  }

  // ---- controls ----

  build(tree, formId) {
    const kind = tree.kind;
    let node; let input = null; let inner = null;
    switch (kind) {
      case 'panel': node = el('div', 'web-panel'); inner = node; break;
      case 'group': node = el('fieldset', 'web-group'); node.appendChild(el('legend')); inner = node; break;
      case 'pages': node = el('div', 'web-pages'); node.append(el('div', 'web-tabs')); inner = el('div', 'web-sheets'); node.append(inner); break;
      case 'sheet': node = el('div', 'web-sheet'); inner = node; break;
      case 'label': node = el('div', 'web-label'); break;
      case 'button': node = input = el('button', 'web-button'); node.type = 'button'; break;
      case 'edit': node = el('div', 'web-field'); input = el('input'); node.appendChild(input); break;
      case 'memo': node = el('div', 'web-field'); input = el('textarea'); node.appendChild(input); break;
      case 'check': node = el('label', 'web-check'); input = el('input'); input.type = 'checkbox'; node.append(input, el('span')); break;
      case 'radio': node = el('fieldset', 'web-radio'); node.appendChild(el('legend')); break;
      case 'combo': node = el('div', 'web-field'); input = el('select'); node.appendChild(input); break;
      case 'image': node = el('span', 'web-image'); break;
      case 'progress': node = el('progress', 'web-progress'); break;
      case 'upload': {
        node = el('div', 'web-upload');
        input = el('input');
        input.type = 'file';
        const pick = el('button', 'web-button');
        pick.type = 'button';
        pick.addEventListener('click', () => input.click());
        input.hidden = true;
        node.append(pick, input);
        break;
      }
      default: node = el('div', 'web-unknown'); inner = node; break;
    }
    const entry = { kind, node, input, inner, props: {}, formId, id: tree.id, serverClasses: [] };
    const extension = window.webKinds?.[kind];
    if (extension) {
      entry.node = node = extension.build(entry, this);
      entry.input = input = entry.input || null;
      entry.inner = inner = entry.inner || null;
    }
    node.dataset.name = tree.name || '';
    this.nodes.set(tree.id, entry);
    this.listen(entry);
    for (const child of tree.children || []) inner.appendChild(this.build(child, formId));
    this.update(tree.id, tree);
    return node;
  }

  event(entry, type, extra = {}) {
    const form = this.forms.get(entry.formId);
    const control = entry.kind === 'form' ? 0 : entry.id;
    if (entry.props.wait && form) { form.mask.textContent = entry.props.wait; form.mask.hidden = false; }
    this.send({ form: entry.formId, control, type, ...extra });
  }

  listen(entry) {
    const { kind, node, input } = entry;
    if (kind === 'button') node.addEventListener('click', () => this.event(entry, 'click'));
    if (kind === 'label' || kind === 'image') {
      node.addEventListener('click', () => { if (entry.props.clickable) this.event(entry, 'click'); });
    }
    if (kind === 'edit' || kind === 'memo') {
      input.addEventListener('input', () => {
        if (entry.props.mask) input.value = applyMask(entry.props.mask, input.value);
      });
      input.addEventListener('change', () => {
        let value = input.value;
        if (entry.props.charCase === 'upper') value = value.toUpperCase();
        if (entry.props.charCase === 'lower') value = value.toLowerCase();
        input.value = value;
        this.event(entry, 'change', { value });
      });
    }
    if (kind === 'check') input.addEventListener('change', () => this.event(entry, 'change', { value: input.checked }));
    if (kind === 'upload') input.addEventListener('change', () => { if (input.files[0]) this.upload(entry, input.files[0]); input.value = ''; });
    if (kind === 'combo') input.addEventListener('change', () => this.event(entry, 'select', { value: input.selectedIndex }));
    const target = input || node;
    target.addEventListener('focus', () => { if (entry.props.events?.includes('enter')) this.event(entry, 'enter'); });
    target.addEventListener('blur', () => { if (entry.props.events?.includes('exit')) this.event(entry, 'exit'); });
    target.addEventListener('keydown', (e) => this.key(entry, e));
  }

  key(entry, e) {
    if (SPECIAL_KEYS.has(e.key) && entry.props.events?.includes('keydown')) {
      // A screen that takes F-keys takes them from the browser too (F5 would reload the page).
      if (/^F\d+$/.test(e.key)) e.preventDefault();
      this.event(entry, 'keydown', { key: e.key, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey });
    }
    // Enter moves to the next field (a memo keeps it for new lines).
    if (e.key === 'Enter' && (entry.kind === 'edit' || entry.kind === 'combo' || entry.kind === 'check')) {
      e.preventDefault();
      if (entry.input && entry.kind === 'edit') entry.input.dispatchEvent(new Event('change'));
      this.focusNext(entry, e.ctrlKey ? -1 : 1);
    }
  }

  focusNext(entry, step) {
    const form = this.forms.get(entry.formId);
    if (!form) return;
    const all = [...form.win.querySelectorAll('input, select, textarea, button.web-button')]
      .filter((x) => !x.disabled && x.tabIndex >= 0 && x.offsetParent !== null);
    const here = all.indexOf(entry.input || entry.node);
    const next = all[here + step];
    if (next) { next.focus(); if (next.select) next.select(); }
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
    target.style.backgroundColor = p.color || '';
    target.title = p.hint || '';
    // Siblings follow their tab order where the screen set one (button bars).
    target.style.order = p.tabOrder >= 0 ? String(p.tabOrder) : '';
    if (p.width) target.style.width = `${p.width}px`;
    if (p.height && kind !== 'form') target.style.minHeight = `${p.height}px`;
    for (const c of entry.serverClasses || []) target.classList.remove(c);
    entry.serverClasses = (p.classes || []).filter((c) => /^[\w-]+$/.test(c));
    for (const c of entry.serverClasses) target.classList.add(c);
    if (entry.inner) entry.inner.classList.toggle('row', p.layout === 'row');
    if (input) {
      input.disabled = p.enabled === false;
      if ('readOnly' in input) input.readOnly = !!p.readOnly;
      input.tabIndex = p.tabStop === false ? -1 : 0;
    }
    this.errorMark(entry, p.error);
    switch (kind) {
      case 'form': {
        entry.form.titleText.textContent = p.text || '';
        if (p.mask) { entry.form.mask.textContent = p.mask; entry.form.mask.hidden = false; } else entry.form.mask.hidden = true;
        break;
      }
      case 'group': case 'radio': node.querySelector('legend').textContent = p.text || ''; break;
      case 'label': node.textContent = p.text || ''; node.classList.toggle('clickable', !!p.clickable); break;
      case 'button': {
        node.accessKey = caption(node, p.text);
        if (p.icon) { const i = el('span', `icon icon-${p.icon}`); node.prepend(i); }
        node.classList.toggle('default', !!p.default);
        node.disabled = p.enabled === false;
        break;
      }
      case 'edit': case 'memo': {
        if (kind === 'edit') input.type = p.password ? 'password' : 'text';
        if (p.maxLength) input.maxLength = p.maxLength; else input.removeAttribute('maxlength');
        input.placeholder = p.placeholder || (p.mask && window.webMask ? window.webMask.blanks(p.mask) : '');   // "___.___.___-__" while empty
        input.style.textTransform = p.charCase === 'upper' ? 'uppercase' : p.charCase === 'lower' ? 'lowercase' : '';
        if (input.value !== (p.text || '')) input.value = p.text || '';
        break;
      }
      case 'check': input.checked = !!p.checked; node.querySelector('span').textContent = p.text || ''; break;
      case 'combo': {
        const items = p.items || [];
        if (input.options.length !== items.length || items.some((t, i) => input.options[i].text !== t)) {
          input.replaceChildren(...items.map((t) => { const o = el('option'); o.textContent = t; return o; }));
        }
        input.selectedIndex = p.index ?? -1;
        break;
      }
      case 'radio': this.radio(entry); break;
      case 'image': {
        node.replaceChildren();
        if (p.url) { const img = el('img'); img.src = p.url; img.alt = ''; node.appendChild(img); }
        if (p.icon) node.appendChild(el('span', `icon icon-${p.icon.replace(/[^\w-]/g, '')}`));
        break;
      }
      case 'progress': node.max = p.maximum || 100; node.value = p.position || 0; break;
      case 'pages': this.tabs(entry); break;
      case 'sheet': this.refreshPagesOf(entry); break;
      case 'upload': {
        caption(node.querySelector('button'), p.text || 'Enviar arquivo');
        node.querySelector('button').disabled = p.enabled === false;
        input.accept = p.accept || '';
        break;
      }
      default: window.webKinds?.[kind]?.update(entry, this); break;
    }
  }

  // The file goes chunk by chunk, each after the server took the one before.
  async upload(entry, file) {
    const chunk = entry.props.chunk || 32768;
    const form = this.forms.get(entry.formId);
    for (let offset = 0; offset === 0 || offset < file.size; offset += chunk) {
      const bytes = new Uint8Array(await file.slice(offset, offset + chunk).arrayBuffer());
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      const seq = this.send({ form: entry.formId, control: entry.id, type: 'upload',
        value: { name: file.name, size: file.size, offset, data: btoa(binary) } });
      if (form) { form.mask.textContent = `${Math.min(100, Math.round(((offset + bytes.length) * 100) / (file.size || 1)))} %`; form.mask.hidden = false; }
      if (!(await this.connection.whenDone(seq))) break;
    }
    if (form) form.mask.hidden = true;
  }

  radio(entry) {
    const p = entry.props;
    const { node } = entry;
    for (const old of node.querySelectorAll('label')) old.remove();
    node.style.gridTemplateColumns = `repeat(${p.columns || 1}, auto)`;
    (p.items || []).forEach((text, i) => {
      const label = el('label');
      const input = el('input');
      input.type = 'radio';
      input.name = `r${entry.id}`;
      input.checked = i === p.index;
      input.disabled = p.enabled === false || !!p.readOnly;
      input.addEventListener('change', () => this.event(entry, 'select', { value: i }));
      const span = el('span');
      span.textContent = text;
      label.append(input, span);
      node.appendChild(label);
    });
  }

  tabs(entry) {
    const bar = entry.node.querySelector('.web-tabs');
    bar.hidden = entry.props.tabs === false;
    bar.replaceChildren();
    const sheets = [...entry.inner.children].map((n) => [...this.nodes.values()].find((x) => x.node === n)).filter(Boolean);
    sheets.forEach((sheet, i) => {
      const active = sheet.id === entry.props.active;
      sheet.node.classList.toggle('active', active);
      const tab = el('button', 'web-tab');
      tab.type = 'button';
      tab.textContent = sheet.props.text || '';
      tab.hidden = sheet.props.visible === false;
      tab.disabled = sheet.props.enabled === false;
      tab.classList.toggle('active', active);
      tab.addEventListener('click', () => { if (!active) this.event(entry, 'select', { value: i }); });
      bar.appendChild(tab);
    });
  }

  refreshPagesOf(sheetEntry) {
    const parent = sheetEntry.node.parentElement?.parentElement;
    const pages = parent && [...this.nodes.values()].find((x) => x.node === parent && x.kind === 'pages');
    if (pages) this.tabs(pages);
  }

  // A red frame, and beside the field an icon whose tooltip is the error text.
  errorMark(entry, text) {
    const target = entry.kind === 'form' ? entry.form.win : entry.node;
    target.classList.toggle('has-error', !!text);
    let icon = target.querySelector(':scope > .web-error-icon');
    if (!text) { if (icon) icon.remove(); return; }
    if (!icon) { icon = el('span', 'web-error-icon'); target.appendChild(icon); }
    icon.title = text;
    icon.textContent = '!';
  }

  focus(id) {
    const entry = this.nodes.get(id);
    const target = entry && (entry.input || entry.node);
    if (target && target.focus) { target.focus(); if (target.select) target.select(); }
  }

  unmask() {
    for (const form of this.forms.values()) if (!form.props?.mask && !this.nodes.get(form.id)?.props.mask) form.mask.hidden = true;
  }

  // ---- page-level boxes ----

  toast(op) {
    const note = el('div', `web-toast ${String(op.kind).replace(/[^\w-]/g, '')}`);
    note.textContent = op.text || '';
    const remove = () => note.remove();
    if (op.clickToClose) note.addEventListener('click', remove);
    const start = () => setTimeout(remove, op.timeout || 2500);
    if (op.waitForMove) document.addEventListener('mousemove', start, { once: true }); else start();
    this.toasts.appendChild(note);
  }

  alert(op) {
    const box = el('div', 'web-backdrop web-alert');
    const win = el('div', 'web-window');
    if (op.width) win.style.width = `${op.width}px`;
    const title = el('div', 'web-title');
    const titleText = el('span', 'web-title-text');
    titleText.textContent = op.title || '';
    title.appendChild(titleText);
    const body = el('div', 'web-body row');
    if (op.icon) body.appendChild(el('span', `icon icon-${op.icon.replace(/[^\w-]/g, '')}`));
    const text = el('div', 'web-label');
    text.textContent = op.text || '';
    body.appendChild(text);
    win.append(title, body);
    if (!op.timeout) {
      const ok = el('button', 'web-button default');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.addEventListener('click', () => box.remove());
      win.appendChild(ok);
      setTimeout(() => ok.focus(), 0);
    } else {
      setTimeout(() => box.remove(), op.timeout);
    }
    box.appendChild(win);
    this.root.insertBefore(box, this.toasts);
  }

  open(op) {
    const url = new URL(op.url, location.href);
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return;
    if (op.target === '_self') location.assign(url.href); else window.open(url.href, op.target || '_blank', 'noopener');
  }

  // Only files of this application: the name the server chose is kept.
  download(op) {
    const url = new URL(op.url, location.href);
    if (url.origin !== location.origin) return;
    const a = el('a');
    a.href = url.href;
    a.download = op.name || '';
    a.hidden = true;
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  end(op) {
    if (op.restart) {
      // Timed out: the page stays as it was and the next click or key starts afresh.
      document.body.classList.add('web-expired');
      const restart = (e) => { e.preventDefault(); e.stopPropagation(); location.reload(); };
      document.addEventListener('pointerdown', restart, { capture: true, once: true });
      document.addEventListener('keydown', restart, { capture: true, once: true });
      return;
    }
    this.root.replaceChildren();
    if (op.html) {
      // The application's own end page template; the server escaped the message in it.
      const page = el('div', 'web-end');
      page.innerHTML = op.html;
      for (const a of page.querySelectorAll('a')) a.href = location.href;
      this.root.appendChild(page);
    } else {
      const page = el('div', 'web-end');
      const p = el('p');
      p.textContent = op.message || '';
      const a = el('a');
      a.href = location.href;
      a.textContent = 'Reiniciar Aplicação';
      page.append(p, a);
      this.root.appendChild(page);
    }
  }
}
