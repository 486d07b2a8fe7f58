// Menus: the main menu bar with its groups, popup menus (right click on the
// control they belong to, or under a menu button), menu buttons and the side
// tree. A click names the item; the server decides whether it may run.
(function () {
  'use strict';
  const kinds = window.webKinds || (window.webKinds = {});
  const el = (tag, cls) => { const e = document.createElement(tag); if (cls) e.className = cls; return e; };
  const closeAll = () => document.querySelectorAll('.web-menu-list.open').forEach((m) => m.classList.remove('open'));
  document.addEventListener('click', (e) => { if (!e.target.closest('.web-menu-list, .web-menubar, .web-menubutton')) closeAll(); });

  // A list of items; groups open their sub-list beside them.
  function list(entry, renderer, items) {
    const ul = el('ul', 'web-menu-list');
    for (const item of items || []) {
      const li = el('li', 'web-menu-item');
      if (item.text === '-') { li.className = 'web-menu-separator'; ul.appendChild(li); continue; }
      const label = el('span');
      label.textContent = (item.text || '').replace(/&(?!&)/g, '');
      li.appendChild(label);
      li.dataset.name = item.name || '';
      li.classList.toggle('disabled', item.enabled === false);
      if (item.items) {
        li.classList.add('web-menu-group');
        const sub = list(entry, renderer, item.items);
        li.appendChild(sub);
        li.addEventListener('mouseenter', () => sub.classList.add('open'));
        li.addEventListener('mouseleave', () => sub.classList.remove('open'));
      } else {
        li.addEventListener('click', (e) => {
          e.stopPropagation();
          if (item.enabled === false) return;
          closeAll();
          renderer.event(entry, 'click', { value: { item: item.id } });
        });
      }
      ul.appendChild(li);
    }
    return ul;
  }

  kinds.menu = {
    build() { return el('nav', 'web-menubar'); },
    update(entry, renderer) {
      entry.node.replaceChildren();
      for (const top of entry.props.items || []) {
        const button = el('button', 'web-menubar-item');
        button.type = 'button';
        button.textContent = top.text || '';
        button.dataset.name = top.name || '';
        const wrap = el('div', 'web-menubar-group');
        wrap.appendChild(button);
        if (top.items) {
          const sub = list(entry, renderer, top.items);
          wrap.appendChild(sub);
          button.addEventListener('click', () => { const was = sub.classList.contains('open'); closeAll(); sub.classList.toggle('open', !was); });
        } else {
          button.addEventListener('click', () => renderer.event(entry, 'click', { value: { item: top.id } }));
        }
        entry.node.appendChild(wrap);
      }
    },
  };

  // Opens a popup control's list at a point of the page.
  function openPopup(renderer, popupId, x, y) {
    const popup = renderer.nodes.get(popupId);
    if (!popup) return;
    closeAll();
    const ul = popup.node.querySelector('.web-menu-list');
    if (!ul) return;
    ul.style.left = `${x}px`;
    ul.style.top = `${y}px`;
    ul.classList.add('open');
  }

  kinds.popup = {
    build() { return el('div', 'web-popup'); },
    update(entry, renderer) {
      const ul = list(entry, renderer, entry.props.items);
      ul.classList.add('floating');
      entry.node.replaceChildren(ul);
      const target = renderer.nodes.get(entry.props.target);
      if (target && target.popupFor !== entry.id) {
        target.popupFor = entry.id;
        target.node.addEventListener('contextmenu', (e) => { e.preventDefault(); openPopup(renderer, entry.id, e.clientX, e.clientY); });
      }
    },
  };

  kinds.menubutton = {
    build(entry, renderer) {
      const b = el('button', 'web-button web-menubutton');
      b.type = 'button';
      // Any click on the button opens its menu, not only its arrow.
      b.addEventListener('click', (e) => {
        e.stopPropagation();
        const r = b.getBoundingClientRect();
        openPopup(renderer, entry.props.menu, r.left, r.bottom);
      });
      entry.input = b;
      return b;
    },
    update(entry) {
      entry.node.textContent = `${(entry.props.text || '').replace(/&(?!&)/g, '')} ▾`;
      entry.node.disabled = entry.props.enabled === false;
    },
  };

  function treeList(entry, renderer, nodes) {
    const ul = el('ul', 'web-tree-list');
    for (const n of nodes || []) {
      const li = el('li', 'web-tree-node');
      const row = el('div', 'web-tree-row');
      row.classList.toggle('selected', n.id === entry.props.selected);
      const toggle = el('span', 'web-tree-toggle');
      toggle.textContent = n.nodes ? (n.expanded ? '▾' : '▸') : '';
      if (n.nodes) toggle.addEventListener('click', (e) => { e.stopPropagation(); renderer.event(entry, 'click', { value: { node: n.id, expand: !n.expanded } }); });
      row.appendChild(toggle);
      if (n.icon) row.appendChild(el('span', `icon icon-${String(n.icon).replace(/[^\w-]/g, '')}`));
      const text = el('span', 'web-tree-text');
      text.textContent = n.text || '';
      row.appendChild(text);
      row.addEventListener('click', () => renderer.event(entry, 'click', { value: { node: n.id } }));
      li.appendChild(row);
      if (n.nodes && n.expanded) li.appendChild(treeList(entry, renderer, n.nodes));
      ul.appendChild(li);
    }
    return ul;
  }

  kinds.tree = {
    build() { return el('div', 'web-tree'); },
    update(entry, renderer) { entry.node.replaceChildren(treeList(entry, renderer, entry.props.nodes)); },
  };
}());
