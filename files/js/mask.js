// Input masks of the data controls: "9" a digit, "a" a letter, "*" anything,
// every other character a literal; "_" (or the field's blank) shows the places
// still to type while the field is empty.

const isSlot = (m) => m === '9' || m === 'a' || m === '*';
const fits = (m, c) => (m === '9' ? /\d/.test(c) : m === 'a' ? /\p{L}/u.test(c) : true);

// Puts the typed characters into the mask; literals appear as soon as the
// next typed character needs them.
export function format(mask, value) {
  if (!mask) return value;
  let out = '';
  let v = 0;
  for (let m = 0; m < mask.length && v < value.length; m++) {
    const k = mask[m];
    if (isSlot(k)) {
      while (v < value.length) {
        const c = value[v++];
        if (fits(k, c)) { out += c; break; }
      }
    } else {
      out += k;
      if (value[v] === k) v++;
    }
  }
  return out;
}

// "999.999.999-99" -> "___.___.___-__", what an empty masked field shows.
export function blanks(mask, blank) {
  return [...(mask || '')].map((k) => (isSlot(k) ? (blank || '_') : k)).join('');
}

// A date typed partly, completed on leaving: "05" or "05/__/____" takes the
// current month and year, "05/03" the current year.
export function completeDate(text, today = new Date()) {
  const t = (text || '').trim();
  if (!t || t.length >= 10 && !t.includes('_')) return text;
  const parts = t.replace(/_/g, '').split('/');
  const day = parts[0];
  const month = parts[1] || '';
  const year = parts[2] || '';
  if (!/^\d{1,2}$/.test(day)) return text;
  const two = (n) => String(n).padStart(2, '0');
  if (!month) return `${two(day)}/${two(today.getMonth() + 1)}/${today.getFullYear()}`;
  if (/^\d{1,2}$/.test(month) && !year) return `${two(day)}/${two(month)}/${today.getFullYear()}`;
  return text;
}

// Formats an input as the user types; `mask()` reads the current mask.
export function attach(input, mask) {
  input.addEventListener('input', () => {
    const m = mask();
    if (m) input.value = format(m, input.value);
  });
}

