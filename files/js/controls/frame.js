// The URL frame ("frame" kind): a document of the application (a PDF of the
// session) in an iframe, reloaded and printed on the server's word.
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

}());
