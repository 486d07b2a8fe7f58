// Entry of the application page: one connection, one renderer.

import { Connection } from './connection.js';
import { Renderer } from './renderer.js';

const config = JSON.parse(document.body.dataset.config || '{}');
const loading = document.getElementById('loading');
let busyTimer = null;

const status = document.createElement('div');
status.className = 'web-status';
status.hidden = true;
document.body.appendChild(status);

const renderer = new Renderer(document.body, (event) => connection.send(event));
const connection = new Connection(config, {
  batch: (ops) => {
    loading.hidden = true;
    renderer.apply(ops);
  },
  // "Carregando..." only when an answer takes long enough to be noticed.
  busy: (on) => {
    clearTimeout(busyTimer);
    if (on) busyTimer = setTimeout(() => { loading.hidden = false; }, 250);
    else loading.hidden = true;
  },
  lost: (text) => { status.textContent = text; status.hidden = false; },
  back: () => { status.hidden = true; },
});
renderer.connection = connection;
connection.open();
window.webApp = { renderer, connection };
