// The page's own state shown over the forms: the wait mask while an answer
// takes long or the server says an event still runs, and the connection-lost
// banner, which covers the page and keeps input away until the session is back.

import { el } from './dom.js';

const WAIT_AFTER_MS = 250;

export class PageStatus {
  constructor(app, loading) {
    this.app = app;                // the forms' container, made inert while the connection is lost
    this.loading = loading;        // the page's "Carregando..." mask
    this.loading.setAttribute('role', 'status');
    this.waitTimer = null;
    this.banner = el('div', 'web-status');
    this.banner.hidden = true;
    const box = el('div', 'web-status-box');
    box.setAttribute('role', 'alert');
    this.text = el('p');
    box.appendChild(this.text);
    this.banner.appendChild(box);
    document.body.appendChild(this.banner);
  }

  // "Carregando..." only when an answer takes long enough to be noticed.
  waiting(on) {
    clearTimeout(this.waitTimer);
    if (on) this.waitTimer = setTimeout(() => this.showWait(), WAIT_AFTER_MS);
    else this.hideWait();
  }

  // The server is working on a long event: the mask shows at once.
  working() {
    clearTimeout(this.waitTimer);
    this.showWait();
  }

  showWait() {
    this.loading.hidden = false;
    this.app.setAttribute('aria-busy', 'true');
  }

  hideWait() {
    this.loading.hidden = true;
    this.app.removeAttribute('aria-busy');
  }

  lost(text) {
    this.hideWait();
    this.text.textContent = text;
    this.banner.hidden = false;
    document.body.classList.add('web-lost');
    this.app.inert = true;
  }

  back() {
    this.banner.hidden = true;
    document.body.classList.remove('web-lost');
    this.app.inert = false;
  }
}
