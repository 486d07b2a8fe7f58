// Shared by the browser tests: a test server binary on 127.0.0.1 (it prints
// "port N" once it listens, its other output is kept for `output`; its log is passed
// on and kept for `waitForLog`; `query` reads the databases of a server that answers
// SQL lines),
// Debian's Chromium headless through playwright-core (installed in files/js by
// scripts/setup), waits for a state of the page, steps run in order, clean-up.

import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = await import(path.join(root, 'files/js/node_modules/playwright-core/index.mjs'));

export function startServer(binary, args = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    let out = '';
    let log = '';
    const logWaiters = new Set();
    child.stderr.on('data', (chunk) => {
      process.stderr.write(chunk);
      log += chunk;
      for (const waiter of logWaiters) waiter();
    });
    // Resolves once the server's log has a line matching `pattern`.
    const waitForLog = (pattern, timeout = 10000) => new Promise((done, fail) => {
      const timer = setTimeout(() => { logWaiters.delete(check); fail(new Error(`no log line ${pattern}`)); }, timeout);
      const check = () => {
        if (!pattern.test(log)) return;
        clearTimeout(timer);
        logWaiters.delete(check);
        done();
      };
      logWaiters.add(check);
      check();
    });
    // Servers that answer "sql health|log <statement>" lines (the shell's) reply with one
    // line each, in order: "rows [...]" or "error ...".
    const replies = [];
    let unread = '';
    const query = (database, sql) => new Promise((done, fail) => {
      replies.push((line) => line.startsWith('rows ') ? done(JSON.parse(line.slice(5)))
        : fail(new Error(`${sql}: ${line}`)));
      child.stdin.write(`sql ${database} ${sql.replace(/\s+/g, ' ')}\n`);
    });
    let started = false;
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (started) {
        unread += chunk;
        for (let end; (end = unread.indexOf('\n')) >= 0; unread = unread.slice(end + 1)) {
          const line = unread.slice(0, end);
          if (/^(rows|error) /.test(line) && replies.length) replies.shift()(line);
        }
        return;
      }
      const m = out.match(/port (\d+)\n/);
      if (!m) return;
      started = true;
      unread = out.slice(m.index + m[0].length);
      resolve({ child, port: Number(m[1]), waitForLog, output: () => out, log: () => log, query });
    });
    child.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

// Waits until `predicate(arg)`, run in the page, holds; on time-out the error
// says what was awaited and what `describe(arg)` (also run in the page) found.
export async function waitInPage(page, what, predicate, arg, describe, timeout = 5000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout });
  } catch (e) {
    const found = describe ? await page.evaluate(describe, arg).catch(() => '?') : e.message;
    throw new Error(`${what}: found ${JSON.stringify(found)}`);
  }
}

// A server that watches its input stops cleanly when it closes (the database
// engine's own signal handlers keep such a server from ending on SIGTERM); the
// others get SIGTERM, and one that does not go in time is killed.
export async function stopServer(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.stdin.end();
  const term = setTimeout(() => child.kill('SIGTERM'), 2000);
  const kill = setTimeout(() => child.kill('SIGKILL'), 10000);
  await exited;
  clearTimeout(term);
  clearTimeout(kill);
}

// A fresh profile each run; the flags keep Chromium off the network it cannot reach.
// `options.args` adds Chromium flags (a fake camera) to these.
export async function openBrowser(options = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'browser-test-'));
  const { args = [], ...rest } = options;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    ...rest,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', ...args],
  });
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, failures, close };
}

// Runs [name, step] pairs in order, printing TAP-like lines; later steps build on
// earlier ones, so the first failure ends the run. Returns the number of failures.
// `options.timed` prints each step's duration; `options.onFailure(name, error)` runs
// after the failing step, to keep what shows why.
export async function runSteps(steps, failures, options = {}) {
  let failed = 0;
  for (const [name, run] of steps) {
    const started = Date.now();
    try {
      await run();
      console.log(`ok - ${name}`);
    } catch (e) {
      failed++;
      console.log(`not ok - ${name}: ${e.message}`);
      if (options.onFailure) await options.onFailure(name, e).catch((f) => console.log(`# keeping the failure: ${f.message}`));
      break;
    } finally {
      if (options.timed) console.log(`# ${name}: ${Date.now() - started} ms`);
    }
  }
  for (const f of failures) { failed++; console.log(f); }
  return failed;
}

// The server binary's own development run (`bancosangue design`) on a settings file of the
// example's, with its databases made by the run itself in a folder of the walk's own: what
// a newcomer runs, the sessions on its ordinary database login. Resolves once it serves;
// `query(sql, base)` reads its health database (or another: 'photos') once it has stopped
// (an embedded database file is open to one process at a time); `remove()` deletes the folder. `sections` sets further
// values of the settings by section: { CEP: { EnderecoBase: '...' } }.
export function startDefaultRun(binary, sections = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'default-run-'));
  let settings = readFileSync(path.join(root, 'app/bancosangue.exemplo.ini'), 'utf8')
    .replace(/^Porta=.*$/m, 'Porta=0')
    .replace(/^PastaDados=.*$/m, `PastaDados=${path.join(folder, 'data')}`)
    .replace(/^PastaArquivos=.*$/m, `PastaArquivos=${path.join(root, 'files')}`)
    .replace(/^PastaScripts=.*$/m, `PastaScripts=${path.join(root, 'db')}`);
  for (const [section, values] of Object.entries(sections)) settings = setInSection(settings, section, values);
  const file = path.join(folder, 'bancosangue.ini');
  writeFileSync(file, settings, { mode: 0o600 });
  const env = { ...process.env };
  delete env.FIREBIRD_LOCK;
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['design', '--config', file], { stdio: ['pipe', 'pipe', 'pipe'], env });
    let out = '';
    child.stderr.on('data', (chunk) => process.stderr.write(chunk));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/Banco de Sangue em http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, port: Number(m[1]), query: (sql, base = 'health') => isqlRows(folder, sql, base), remove: () => rmSync(folder, { recursive: true, force: true }) });
    });
    child.once('exit', (code) => reject(new Error(`the development run exited with ${code}: ${out}`)));
  });
}

// The settings text with the keys of `values` set in section `section` (each key replaced
// where the section has it).
function setInSection(settings, section, values) {
  let current = '';
  return settings.split('\n').map((line) => {
    const header = line.match(/^\[(.+)\]\s*$/);
    if (header) current = header[1];
    const key = line.match(/^([A-Za-z0-9_]+)=/)?.[1];
    return current === section && key && key in values ? `${key}=${values[key]}` : line;
  }).join('\n');
}

// The fake postal-code service (tests/support/fake_cep) on a free port of 127.0.0.1, with a
// test authority made now (ca_teste.sh) in a folder of its own: its base address, the
// authority's file, the request paths it saw, and stop() (which removes the folder).
export function startFakeCep(binary) {
  const folder = mkdtempSync(path.join(tmpdir(), 'fake-cep-'));
  const ca = spawnSync('bash', [path.join(root, 'tests/support/ca_teste.sh'), folder], { encoding: 'utf8' });
  if (ca.status !== 0) throw new Error(`ca_teste.sh: ${ca.stderr}`);
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['--certificado', path.join(folder, 'servidor.pem'), '--chave',
      path.join(folder, 'servidor.key')], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const requests = [];
    child.stdout.on('data', (chunk) => {
      out += chunk;
      for (let end; (end = out.indexOf('\n')) >= 0; out = out.slice(end + 1)) {
        const line = out.slice(0, end);
        const port = line.match(/^porta (\d+)$/);
        if (port) resolve({
          address: `https://127.0.0.1:${port[1]}`, ca: path.join(folder, 'ca.pem'), requests,
          stop: () => { child.kill(); rmSync(folder, { recursive: true, force: true }); },
        });
        if (line.startsWith('pedido ')) requests.push(line.slice(7));
      }
    });
    child.once('exit', (code) => reject(new Error(`fake_cep exited with ${code}`)));
  });
}

// The rows of one SELECT on a stopped development run's database ('health', 'photos' ...),
// by Firebird's isql as the administrator, each row's columns as text.
function isqlRows(folder, sql, base) {
  const run = spawnSync('isql-fb', ['-q', '-user', 'SYSDBA', path.join(folder, `data/${base}.fdb`)], {
    input: `SET HEADING OFF;\nSET LIST OFF;\n${sql};\n`,
    env: { ...process.env, FIREBIRD_LOCK: path.join(folder, 'data/firebird-lock') },
    encoding: 'utf8',
  });
  if (run.status !== 0 || /Statement failed/.test(run.stderr)) throw new Error(`isql: ${run.stderr}`);
  return run.stdout.split('\n').map((l) => l.trim()).filter((l) => l).map((l) => l.split(/\s+/));
}
