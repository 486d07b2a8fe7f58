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

// A collapsible panel (props.collapseCaption) gets a header with its title and a button
// that folds it to the left; folded, only the strip with the button shows, which then
// unfolds it. The button only asks: the server's "collapsed" folds the panel. It keeps
// the focus across the fold, so the keyboard can fold and unfold at will.
function drawCollapse(entry, renderer) {
  const p = entry.props;
  let bar = entry.node.querySelector(':scope > .web-panel-header');
  if (!p.collapseCaption) {
    bar?.remove();
    entry.node.classList.remove('web-collapsed');
    return;
  }
  if (!bar) {
    bar = el('div', 'web-panel-header');
    const tool = button('web-panel-tool');
    tool.addEventListener('click', () => renderer.event(entry, 'collapse', { value: !entry.props.collapsed }));
    bar.append(el('span', 'web-panel-title'), tool);
    entry.node.prepend(bar);
  }
  const folded = !!p.collapsed;
  entry.node.classList.toggle('web-collapsed', folded);
  bar.querySelector('.web-panel-title').textContent = p.title || '';
  const tool = bar.querySelector('.web-panel-tool');
  const caption = (folded ? p.expandCaption : p.collapseCaption) || '';
  tool.replaceChildren(el('span', folded ? 'web-unfold' : 'web-fold'), folded ? '' : caption);
  tool.firstChild.setAttribute('aria-hidden', 'true');
  tool.setAttribute('aria-label', caption);
  tool.setAttribute('aria-expanded', String(!folded));
  tool.title = caption;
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
  panel: {
    build(entry) { entry.node = entry.inner = el('div', 'web-panel'); return entry.node; },
    update(entry, renderer) { drawCollapse(entry, renderer); },
  },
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
