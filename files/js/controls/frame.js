// The URL frame ("frame" kind): a document of the application (a PDF of the
// session) in an iframe, reloaded and printed on the server's word; and the
// downloads the server offers, saved under the name it chose.
(function () {
  'use strict';
  const kinds = window.webKinds || (window.webKinds = {});

  kinds.frame = {
    build(entry) {
      const node = document.createElement('div');
      node.className = 'web-frame';
      const frame = document.createElement('iframe');
      frame.title = 'Documento';
      node.appendChild(frame);
      Object.assign(entry, { frame, reloads: -1, prints: 0 });
      return node;
    },
    update(entry) {
      const p = entry.props;
      // Only addresses of this application are shown.
      const url = p.url && p.url.startsWith('/') && !p.url.startsWith('//') ? p.url : '';
      if (url && (entry.reloads !== p.reload || entry.frame.dataset.url !== url)) {
        entry.frame.dataset.url = url;
        entry.frame.src = `${url}${url.includes('?') ? '&' : '?'}r=${p.reload || 0}`;
      } else if (!url) {
        entry.frame.removeAttribute('src');
        delete entry.frame.dataset.url;
      }
      entry.reloads = p.reload;
      if ((p.print || 0) > entry.prints) {
        entry.prints = p.print;
        try { entry.frame.contentWindow.focus(); entry.frame.contentWindow.print(); } catch (e) { window.print(); }
      }
    },
  };

  // The renderer knows no "download" operation: it is taken here, before the
  // renderer sees the batch.
  function download(op) {
    if (typeof op.url !== 'string' || !op.url.startsWith('/cache/')) return;
    const a = document.createElement('a');
    a.href = op.url;
    a.download = op.name || '';
    document.body.appendChild(a);
    a.click();
    a.remove();
  }
  document.addEventListener('DOMContentLoaded', () => {
    const renderer = window.webApp && window.webApp.renderer;
    if (!renderer || renderer.downloadsTaken) return;
    renderer.downloadsTaken = true;
    const apply = renderer.apply.bind(renderer);
    renderer.apply = (ops) => {
      apply(ops);
      for (const op of ops) if (op.op === 'download') download(op);
    };
  });
}());
