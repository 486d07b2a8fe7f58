// The URL frame ("frame" kind): a document of the application (a PDF of the
// session) in an iframe, reloaded and printed on the server's word. A print asked for
// while the document is still loading waits for it, or the dialog would print an
// empty page.

import { el } from '../dom.js';

function printFrame(frame) {
  try { frame.contentWindow.focus(); frame.contentWindow.print(); } catch (e) { window.print(); }
}

export default {
  frame: {
    build(entry) {
      const node = el('div', 'web-frame');
      const frame = el('iframe');
      frame.title = 'Documento';
      node.appendChild(frame);
      Object.assign(entry, { frame, reloads: -1, prints: 0, loaded: false, printPending: false });
      frame.addEventListener('load', () => {
        entry.loaded = true;
        if (entry.printPending) { entry.printPending = false; printFrame(frame); }
      });
      return node;
    },
    update(entry) {
      const p = entry.props;
      if (p.hint) entry.frame.title = p.hint;
      // Only addresses of this application are shown.
      const url = p.url && p.url.startsWith('/') && !p.url.startsWith('//') ? p.url : '';
      if (url && (entry.reloads !== p.reload || entry.frame.dataset.url !== url)) {
        entry.frame.dataset.url = url;
        entry.loaded = false;
        entry.frame.src = `${url}${url.includes('?') ? '&' : '?'}r=${p.reload || 0}`;
      } else if (!url) {
        entry.frame.removeAttribute('src');
        delete entry.frame.dataset.url;
      }
      entry.reloads = p.reload;
      if ((p.print || 0) > entry.prints) {
        entry.prints = p.print;
        if (entry.loaded) printFrame(entry.frame); else entry.printPending = true;
      }
    },
  },
};
