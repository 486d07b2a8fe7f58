// Entry of the application page: one connection, one renderer, the page's
// own status (wait mask, connection banner).

import { Connection } from './connection.js';
import { Renderer } from './renderer.js';
import { PageStatus } from './status.js';
import { el } from './dom.js';

const config = JSON.parse(document.body.dataset.config || '{}');
const app = el('div', 'web-app');
document.body.prepend(app);
const status = new PageStatus(app, document.getElementById('loading'));

const SESSION_KEY = 'web-session';
const renderer = new Renderer(app, (event) => connection.send(event));
const connection = new Connection(config, {
  batch: (ops) => {
    if (!connection.pending.length) status.hideWait();
    renderer.apply(ops);
  },
  busy: (on) => status.waiting(on),
  working: () => status.working(),
  lost: (text) => status.lost(text),
  back: () => status.back(),
  adopted: (id) => sessionStorage.setItem(SESSION_KEY, id),
});
renderer.connection = connection;

// The browser's own right-click menu (reload, back, view source) is no part of the
// application: it never shows; the screens' popup menus still open where they are set.
addEventListener('contextmenu', (e) => e.preventDefault());

// A reload names the session this tab had, so the server can resume it (or end it
// once its page is known gone); leaving says so as well.
const previous = sessionStorage.getItem(SESSION_KEY);
sessionStorage.setItem(SESSION_KEY, config.session);
addEventListener('pagehide', () => connection.leave());
connection.open(previous);
window.webApp = { renderer, connection };
