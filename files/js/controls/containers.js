// Containers: the form itself, panels, group boxes, and page controls whose
// tabs follow the tab pattern (one tab in the Tab order, the arrows move on).

import { el, button, idOf } from '../dom.js';
import { rove } from '../focus.js';

const plain = (cls, tag = 'div') => ({
  build(entry) { entry.node = entry.inner = el(tag, cls); return entry.node; },
  update() {},
});

function sheetsOf(renderer, entry) {
  return [...entry.inner.children].map((n) => renderer.nodes.get(Number(n.dataset.cid))).filter(Boolean);
}

// The tab the arrows lead to: the next one shown and enabled, round the end.
function nextTab(sheets, at, step) {
  for (let i = 1; i <= sheets.length; i++) {
    const s = sheets[(at + step * i + sheets.length * i) % sheets.length];
    if (s.props.visible !== false && s.props.enabled !== false) return s;
  }
  return null;
}

function drawTabs(entry, renderer) {
  const bar = entry.node.querySelector('.web-tabs');
  const hadFocus = bar.contains(document.activeElement);
  bar.hidden = entry.props.tabs === false;
  bar.replaceChildren();
  const sheets = sheetsOf(renderer, entry);
  let activeTab = null;
  sheets.forEach((sheet, i) => {
    const active = sheet.id === entry.props.active;
    sheet.node.classList.toggle('active', active);
    const tab = button('web-tab', sheet.props.text || '');
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-selected', String(active));
    tab.setAttribute('aria-controls', idOf(sheet.node, 'sheet'));
    sheet.node.setAttribute('aria-labelledby', idOf(tab, 'tab'));
    tab.hidden = sheet.props.visible === false;
    tab.disabled = sheet.props.enabled === false;
    tab.classList.toggle('active', active);
    tab.addEventListener('click', () => { if (!active) renderer.event(entry, 'select', { value: i }); });
    tab.addEventListener('keydown', (e) => {
      const step = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
      if (!step) return;
      e.preventDefault();
      const next = nextTab(sheets, i, step);
      if (next && next !== sheet) renderer.event(entry, 'select', { value: sheets.indexOf(next) });
    });
    if (active) activeTab = tab;
    bar.appendChild(tab);
  });
  rove([...bar.children], activeTab || bar.children[0]);
  if (hadFocus && activeTab) activeTab.focus();
}

export default {
  form: {
    build() { throw new Error('forms are drawn by forms.js'); },
    update(entry, renderer) {
      const { form, props: p } = entry;
      form.titleText.textContent = p.text || '';
      if (p.mask) renderer.showMask(form, p.mask); else renderer.hideMask(form);
      // A form the server hides without closing stays in the page, out of sight and out
      // of reach, so that a frame in it can still print its document.
      const hidden = p.visible === false;
      form.box.classList.toggle('web-form-hidden', hidden);
      if (hidden) form.box.setAttribute('aria-hidden', 'true'); else form.box.removeAttribute('aria-hidden');
      if (hidden && form.box.contains(document.activeElement) && form.returnTo && renderer.nodes.has(form.returnTo)) {
        renderer.focus(form.returnTo, false);
      }
    },
  },
  panel: plain('web-panel'),
  sheet: {
    build(entry) {
      entry.node = entry.inner = el('div', 'web-sheet');
      entry.node.setAttribute('role', 'tabpanel');
      return entry.node;
    },
    update(entry, renderer) {
      const pages = renderer.nodes.get(Number(entry.node.parentElement?.parentElement?.dataset.cid));
      if (pages?.kind === 'pages') drawTabs(pages, renderer);
    },
  },
  unknown: plain('web-unknown'),
  group: {
    build(entry) {
      entry.node = entry.inner = el('fieldset', 'web-group');
      entry.node.appendChild(el('legend'));
      return entry.node;
    },
    update(entry) { entry.node.querySelector('legend').textContent = entry.props.text || ''; },
  },
  pages: {
    build(entry) {
      const node = el('div', 'web-pages');
      const bar = el('div', 'web-tabs');
      bar.setAttribute('role', 'tablist');
      entry.inner = el('div', 'web-sheets');
      node.append(bar, entry.inner);
      entry.node = node;
      return node;
    },
    update(entry, renderer) { drawTabs(entry, renderer); },
  },
};
