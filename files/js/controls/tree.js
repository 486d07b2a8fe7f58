// The side tree menu ("tree" kind): nodes the server sends with their state.
// A click selects a node (and runs what it stands for), the toggle expands or
// collapses it. Keyboard: Up/Down/Home/End move, Right expands or goes to the
// first child, Left collapses or goes to the parent, Enter or Space choose.

import { el, icon } from '../dom.js';
import { listKey, rove } from '../focus.js';

function treeList(entry, renderer, nodes, level) {
  const ul = el('ul', 'web-tree-list');
  ul.setAttribute('role', level === 1 ? 'tree' : 'group');
  if (level === 1) ul.setAttribute('aria-label', entry.props.text || 'Menu');
  for (const n of nodes || []) {
    const li = el('li', 'web-tree-node');
    li.setAttribute('role', 'treeitem');
    li.setAttribute('aria-level', String(level));
    li.setAttribute('aria-selected', String(n.id === entry.props.selected));
    li.tabIndex = -1;
    li.dataset.node = String(n.id);
    const row = el('div', 'web-tree-row');
    row.classList.toggle('selected', n.id === entry.props.selected);
    const toggle = el('span', 'web-tree-toggle');
    toggle.setAttribute('aria-hidden', 'true');
    toggle.textContent = n.nodes ? (n.expanded ? '▾' : '▸') : '';
    if (n.nodes) {
      li.setAttribute('aria-expanded', String(!!n.expanded));
      toggle.addEventListener('click', (e) => { e.stopPropagation(); renderer.event(entry, 'click', { value: { node: n.id, expand: !n.expanded } }); });
    }
    row.appendChild(toggle);
    if (n.icon) row.appendChild(icon(n.icon));
    const text = el('span', 'web-tree-text');
    text.textContent = n.text || '';
    row.appendChild(text);
    row.addEventListener('click', () => { entry.focusNode = n.id; renderer.event(entry, 'click', { value: { node: n.id } }); });
    li.appendChild(row);
    if (n.nodes && n.expanded) li.appendChild(treeList(entry, renderer, n.nodes, level + 1));
    ul.appendChild(li);
  }
  return ul;
}

function keys(entry, renderer, e) {
  const li = e.target.closest('[role="treeitem"]');
  if (!li) return;
  const shown = [...entry.node.querySelectorAll('[role="treeitem"]')];
  const id = Number(li.dataset.node);
  const expanded = li.getAttribute('aria-expanded');
  const to = listKey(e.key, shown.indexOf(li), shown.length);
  const parent = li.parentElement.closest('[role="treeitem"]');
  if (to >= 0) { rove(shown, shown[to]); shown[to].focus(); entry.focusNode = Number(shown[to].dataset.node); }
  else if (e.key === 'ArrowRight' && expanded === 'false') renderer.event(entry, 'click', { value: { node: id, expand: true } });
  else if (e.key === 'ArrowRight' && expanded === 'true') { const child = li.querySelector('[role="treeitem"]'); if (child) { rove(shown, child); child.focus(); } }
  else if (e.key === 'ArrowLeft' && expanded === 'true') renderer.event(entry, 'click', { value: { node: id, expand: false } });
  else if (e.key === 'ArrowLeft' && parent) { rove(shown, parent); parent.focus(); entry.focusNode = Number(parent.dataset.node); }
  else if (e.key === 'Enter' || e.key === ' ') renderer.event(entry, 'click', { value: { node: id } });
  else return;
  e.preventDefault();
  e.stopPropagation();
}

export default {
  tree: {
    build(entry, renderer) {
      const node = el('div', 'web-tree');
      node.addEventListener('keydown', (e) => keys(entry, renderer, e));
      node.addEventListener('focusin', (e) => {
        const li = e.target.closest('[role="treeitem"]');
        if (li) entry.focusNode = Number(li.dataset.node);
      });
      return node;
    },
    update(entry, renderer) {
      const hadFocus = entry.node.contains(document.activeElement);
      entry.node.replaceChildren(treeList(entry, renderer, entry.props.nodes, 1));
      // One node in the Tab order: the one last used, else the selected one, else the first.
      const items = [...entry.node.querySelectorAll('[role="treeitem"]')];
      const find = (id) => items.find((li) => Number(li.dataset.node) === id);
      const current = find(entry.focusNode) || find(entry.props.selected) || items[0];
      rove(items, current);
      if (hadFocus && current) current.focus();
    },
  },
};
