// The module's keyboard habit beside the runtime's (Enter moves to the next field):
// Ctrl+Up moves to the previous field of the same window, as Shift+Tab would, and stops
// at the first field instead of going round.
document.addEventListener('keydown', (e) => {
  if (!e.ctrlKey || e.key !== 'ArrowUp' || !(e.target instanceof Element)) return;
  const win = e.target.closest('.web-window, .web-main');
  if (!win) return;
  const fields = [...win.querySelectorAll('input, select, textarea, button.web-button')]
    .filter((f) => !f.disabled && f.checkVisibility({ visibilityProperty: true }) && !f.closest('[inert]') && f.tabIndex >= 0);
  const at = fields.indexOf(e.target);
  if (at <= 0) return;
  e.preventDefault();
  const previous = fields[at - 1];
  previous.focus();
  if (previous.select) previous.select();
});
