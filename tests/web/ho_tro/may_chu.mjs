// The page tests' server: serves the BUILT page folder on 127.0.0.1 (a random port), slips the HTTP
// bridge (api-http.js) into index.html before the page's own scripts, and forwards every call, one JSON
// line at a time, to a long-lived dalvorine-api started in the test's folder. Every wait is bounded.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const GOC_REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const SHIM = fs.readFileSync(new URL('./api-http.js', import.meta.url));
const CHO_TRA_LOI_MS = 60_000;
// The most a page test or its set-up may take, so that no wait of a test is unbounded.
export const GIOI_HAN_MS = 180_000;

const KIEU = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.map': 'application/json',
};

// The build folder: DALVORINE_BUILD, else <repo>/build.
export function thu_muc_build() {
  return path.resolve(process.env.DALVORINE_BUILD || path.join(GOC_REPO, 'build'));
}

// The dalvorine-api process: one request line out, one answer line back, in order.
function mo_tien_trinh(thu_muc_lam_viec, build) {
  const exe = path.join(build, 'dalvorine-api');
  if (!fs.existsSync(exe))
    throw new Error(`${exe} is missing: build the dalvorine-api target (DALVORINE_BUILD=${build})`);
  const tt = spawn(exe, [], {
    cwd: thu_muc_lam_viec,
    stdio: ['pipe', 'pipe', 'pipe'],
    env: { ...process.env, LANG: 'C.UTF-8' },
  });
  const cho = [];
  let loi_ra = '';
  let da_thoat = false;
  tt.stderr.on('data', (d) => (loi_ra += d));
  readline.createInterface({ input: tt.stdout }).on('line', (dong) => {
    const ai = cho.shift();
    if (!ai) return;
    clearTimeout(ai.hen);
    try {
      ai.resolve(JSON.parse(dong));
    } catch (e) {
      ai.reject(new Error(`dalvorine-api answered no JSON: ${dong.slice(0, 200)}`));
    }
  });
  tt.on('exit', (ma) => {
    da_thoat = true;
    for (const ai of cho.splice(0)) {
      clearTimeout(ai.hen);
      ai.reject(new Error(`dalvorine-api ended (code ${ma}): ${loi_ra.slice(-500)}`));
    }
  });
  const gui = (yeu_cau) =>
    new Promise((resolve, reject) => {
      if (da_thoat) return reject(new Error('dalvorine-api has ended'));
      const hen = setTimeout(
        () => reject(new Error(`no answer to ${yeu_cau.op} within ${CHO_TRA_LOI_MS} ms`)),
        CHO_TRA_LOI_MS,
      );
      cho.push({ resolve, reject, hen });
      tt.stdin.write(`${JSON.stringify(yeu_cau)}\n`);
    });
  const dong = async () => {
    if (da_thoat) return;
    tt.stdin.end();
    const thoat = once(tt, 'exit');
    const hen = setTimeout(() => tt.kill('SIGKILL'), 5_000);
    await thoat;
    clearTimeout(hen);
  };
  return { gui, dong };
}

function doc_than(req) {
  return new Promise((resolve, reject) => {
    const phan = [];
    req.on('data', (d) => phan.push(d));
    req.on('end', () => resolve(Buffer.concat(phan).toString('utf8')));
    req.on('error', reject);
  });
}

function phuc_vu_tep(goc_web, req, res) {
  const duong = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (duong === '/__api-http.js') {
    res.writeHead(200, { 'content-type': KIEU['.js'] });
    return res.end(SHIM);
  }
  const tep = path.join(goc_web, path.normalize(duong === '/' ? '/index.html' : duong));
  if (!tep.startsWith(goc_web + path.sep) || !fs.existsSync(tep) || !fs.statSync(tep).isFile()) {
    res.writeHead(404);
    return res.end('not found');
  }
  let noi_dung = fs.readFileSync(tep);
  if (path.basename(tep) === 'index.html') {
    // Before the page's own scripts, as the window's bridge is there before any page script runs.
    noi_dung = Buffer.from(
      noi_dung.toString('utf8').replace(/<head[^>]*>/i, (m) => `${m}\n<script src="/__api-http.js"></script>`),
    );
  }
  res.writeHead(200, {
    'content-type': KIEU[path.extname(tep)] ?? 'application/octet-stream',
    'cache-control': 'no-store',
  });
  res.end(noi_dung);
}

// Starts the program in `thu_muc_lam_viec` and the server. Answers:
//   url, dieu_khien(op, ...args) (a control line such as @dialog, its `result`), nhat_ky (the page's
//   calls, in order), giu_lai(op) (holds the next call of `op` until tha() is called), dong().
export async function mo_may_chu(thu_muc_lam_viec, { build = thu_muc_build() } = {}) {
  const goc_web = path.join(build, 'web');
  if (!fs.existsSync(path.join(goc_web, 'index.html')))
    throw new Error(`${goc_web}/index.html is missing: build dalvorine_web`);
  const api = mo_tien_trinh(thu_muc_lam_viec, build);
  const nhat_ky = [];
  const dang_giu = new Map();

  const may_chu = http.createServer(async (req, res) => {
    try {
      if (req.method === 'POST' && req.url === '/__api') {
        const { op, args } = JSON.parse(await doc_than(req));
        nhat_ky.push({ op, args });
        const giu = dang_giu.get(op);
        if (giu) {
          dang_giu.delete(op);
          giu.bao_den();
          await giu.cho_tha;
        }
        const tra_loi = await api.gui({ op, args });
        if (!('result' in tra_loi)) {
          res.writeHead(500, { 'content-type': 'text/plain; charset=utf-8' });
          return res.end(JSON.stringify(tra_loi));
        }
        res.writeHead(200, { 'content-type': 'application/json; charset=utf-8' });
        return res.end(JSON.stringify(tra_loi.result));
      }
      phuc_vu_tep(goc_web, req, res);
    } catch (e) {
      res.writeHead(500, { 'content-type': 'text/plain; charset=utf-8' });
      res.end(String(e?.message ?? e));
    }
  });
  may_chu.listen(0, '127.0.0.1');
  await once(may_chu, 'listening');
  const { port } = may_chu.address();

  return {
    url: `http://127.0.0.1:${port}/`,
    nhat_ky,
    async dieu_khien(op, ...args) {
      const tra_loi = await api.gui({ op, args });
      if (!('result' in tra_loi)) throw new Error(`${op}: ${JSON.stringify(tra_loi)}`);
      return tra_loi.result;
    },
    giu_lai(op) {
      let tha, bao_den;
      const cho_tha = new Promise((r) => (tha = r));
      const da_den = new Promise((r) => (bao_den = r));
      dang_giu.set(op, { cho_tha, bao_den });
      return { da_den, tha };
    },
    async dong() {
      for (const giu of dang_giu.values()) giu.bao_den();
      may_chu.closeAllConnections?.();
      await new Promise((r) => may_chu.close(r));
      await api.dong();
    },
  };
}
