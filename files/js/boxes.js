// What the server shows at page level: notes in the corner (announced to
// screen readers), alert boxes, addresses to open, downloads and the end page.

import { el, button, icon, idOf } from './dom.js';
import { trapFocus } from './focus.js';

// The corner where notes appear; a polite live region, so each is read out once.
export function toastRegion() {
  const region = el('div', 'web-toasts');
  region.setAttribute('role', 'status');
  region.setAttribute('aria-live', 'polite');
  return region;
}

export function toast(region, op) {
  const note = el('div', `web-toast ${String(op.kind).replace(/[^\w-]/g, '')}`);
  note.textContent = op.text || '';
  const remove = () => note.remove();
  if (op.clickToClose) note.addEventListener('click', remove);
  const start = () => setTimeout(remove, op.timeout || 2500);
  if (op.waitForMove) document.addEventListener('mousemove', start, { once: true }); else start();
  region.appendChild(note);
}

// An alert box: with a time-out it goes by itself (and is only announced);
// without one it is a dialog the user closes with OK or Escape.
export function alert(renderer, op) {
  const box = el('div', 'web-backdrop web-alert');
  const win = el('div', 'web-window');
  if (op.width) win.style.width = `${op.width}px`;
  const title = el('div', 'web-title');
  const titleText = el('h2', 'web-title-text');
  titleText.textContent = op.title || '';
  title.appendChild(titleText);
  const body = el('div', 'web-body row');
  if (op.icon) body.appendChild(icon(op.icon));
  const text = el('div', 'web-label');
  text.textContent = op.text || '';
  body.appendChild(text);
  win.append(title, body);
  win.setAttribute('role', 'alertdialog');
  win.setAttribute('aria-labelledby', idOf(op.title ? titleText : text, 'dlg'));
  win.setAttribute('aria-describedby', idOf(text, 'dlg'));
  const returnTo = document.activeElement;
  const close = () => {
    box.remove();
    renderer.layer();
    if (returnTo?.isConnected && !returnTo.closest('[inert]')) returnTo.focus();
  };
  box.appendChild(win);
  renderer.root.appendChild(box);
  if (!op.timeout) {
    win.setAttribute('aria-modal', 'true');
    const ok = button('web-button default', 'OK');
    ok.addEventListener('click', close);
    win.appendChild(ok);
    trapFocus(win, close);
    renderer.layer();
    ok.focus();
  } else {
    // A box that goes by itself must not take the keyboard away from the user.
    box.classList.add('web-passing');
    setTimeout(close, op.timeout);
  }
}

export function open(op) {
  const url = new URL(op.url, location.href);
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return;
  if (op.target === '_self') location.assign(url.href); else window.open(url.href, op.target || '_blank', 'noopener');
}

// Only files of this application: the name the server chose is kept.
export function download(op) {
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

export function end(renderer, op) {
  if (op.restart) {
    // Timed out: the page stays as it was and the next click or key starts afresh.
    document.body.classList.add('web-expired');
    const restart = (e) => { e.preventDefault(); e.stopPropagation(); location.reload(); };
    document.addEventListener('pointerdown', restart, { capture: true, once: true });
    document.addEventListener('keydown', restart, { capture: true, once: true });
    return;
  }
  renderer.forms.clear();
  renderer.nodes.clear();
  renderer.root.replaceChildren();
  const page = el('main', 'web-end');
  if (op.html) {
    // The application's own end page template; the server escaped the message in it.
    page.innerHTML = op.html;
    for (const a of page.querySelectorAll('a')) a.href = location.href;
  } else {
    const p = el('p');
    p.textContent = op.message || '';
    const a = el('a');
    a.href = location.href;
    a.textContent = 'Reiniciar Aplicação';
    page.append(p, a);
  }
  renderer.root.appendChild(page);
  page.querySelector('a')?.focus();
}
