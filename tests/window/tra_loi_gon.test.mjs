// Answers that travel as "same as before": in the real window (Xvfb, DevTools protocol), a sequence of
// page calls (rule changes, a scan, a dropped call, calls sent together, a failure, a reload) resolves with
// exactly what the JSON-lines shell of the same build answers to the same sequence on a copy of the same
// folder, while some answers really travel as deltas, rebuilt from frozen rows the page already holds.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, realpathSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Cdp, cho_den } from "./cdp.mjs";
import { co_lenh, cong_trong, dung_chuong_trinh, mo_chuong_trinh, mo_xvfb } from "./xvfb.mjs";

const chuong_trinh = process.env.DALVORINE_EXE;
const vo_lenh = process.env.DALVORINE_API;
const bo_qua =
  !chuong_trinh || !vo_lenh ? "DALVORINE_EXE or DALVORINE_API is not set" : !co_lenh("Xvfb") ? "Xvfb is not installed" : false;

// Names with quotes, backslashes, brackets and Vietnamese letters, and clusters that rules change.
const TEN_FILE = [
  "CV_123_2024_scan.pdf",
  "CV_456_2024_scan.pdf",
  "CV_789_2023_ban.pdf",
  "QD_12-ky.pdf",
  'Báo cáo "quý"_2024_scan.pdf',
  "a\\b_2024_ban.pdf",
  "Công văn [1]{2}_2024_scan.pdf",
  "ghi_chu.txt",
];

const moi = {};

// The shell's answers (the bridge's answer in each line's "result"), parsed, to the requests in order, in
// the copy; the copy's path reads as the window's folder.
function hoi_vo_lenh(cac_yeu_cau) {
  const vao = cac_yeu_cau.map(([op, args]) => JSON.stringify({ op, args })).join("\n") + "\n";
  const ra = execFileSync(vo_lenh, [], { cwd: moi.ban_sao, input: vao, encoding: "utf8", env: { ...process.env, LANG: "C.UTF-8" } });
  const ban_sao = JSON.stringify(moi.ban_sao).slice(1, -1);
  const dong = ra.split("\n").filter(Boolean).map((d) => d.replaceAll(ban_sao, JSON.stringify(moi.thu_muc).slice(1, -1)));
  assert.equal(dong.length, cac_yeu_cau.length);
  return dong.map((d) => {
    const tra_loi = JSON.parse(d);
    assert.ok(Object.hasOwn(tra_loi, "result"), d);
    return tra_loi.result;
  });
}

// The rules with rule `i`'s action set to `hanh_dong`.
function voi_hanh_dong(quy_tac, i, hanh_dong) {
  return quy_tac.map((q, j) => (j === i ? { ...q, hanh_dong } : q));
}

describe("answers repeated from the last one", { skip: bo_qua }, () => {
  before(async () => {
    moi.goc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-gon-")));
    moi.thu_muc = path.join(moi.goc, "cua so");
    moi.ban_sao = path.join(moi.goc, "vo lenh");
    mkdirSync(moi.thu_muc);
    for (const ten of TEN_FILE) writeFileSync(path.join(moi.thu_muc, ten), "x");
    Object.assign(moi, await mo_xvfb());
    const cong = await cong_trong();
    Object.assign(moi, mo_chuong_trinh(chuong_trinh, { cwd: moi.thu_muc, man_hinh: moi.man_hinh, cong }));
    moi.cdp = await Cdp.ket_noi(cong, "/web/index.html");
    await cho_den(
      () => moi.cdp.tinh("location.pathname.endsWith('/web/index.html') && document.readyState === 'complete'"),
      { mo_ta: "the page to load" }
    );
  });

  after(() => {
    moi.cdp?.dong();
    dung_chuong_trinh(moi.app);
    moi.xvfb?.kill("SIGKILL");
    if (moi.goc) rmSync(moi.goc, { recursive: true, force: true });
  });

  it("resolves every call with the shell's answer, rebuilding deltas from what the page holds", async () => {
    // The page settles first: its own start-up calls only read the state.
    await cho_den(() => moi.cdp.tinh("!document.body.classList.contains('dang-ban')"), { mo_ta: "the page to settle" });
    cpSync(moi.thu_muc, moi.ban_sao, { recursive: true });
    const quy_tac = hoi_vo_lenh([["lay_trang_thai", []]])[0].quy_tac;
    assert.ok(quy_tac.length >= 3, JSON.stringify(quy_tac));
    const r1 = voi_hanh_dong(quy_tac, 1, quy_tac[1].hanh_dong === "xoa" ? "giu" : "xoa");
    const r2 = voi_hanh_dong(r1, 2, r1[2].hanh_dong === "xoa" ? "giu" : "xoa");
    // Groups of calls sent together; `true` drops the call's answer (bo_qua).
    const nhom = [
      [["lay_trang_thai", []]],
      [["cap_nhat_quy_tac", [r1]]],
      [["cap_nhat_quy_tac", [r2]]],
      // Dropped, then one sent before any answer of the group is read: a full answer.
      [["cap_nhat_quy_tac", [quy_tac], true], ["cap_nhat_quy_tac", [r1]]],
      [["cap_nhat_quy_tac", [[]]], ["cap_nhat_quy_tac", ["khong phai danh sach"]]],
      // Dropped alone: its small delta is still read, so the next call comes as a delta too.
      [["cap_nhat_quy_tac", [r1], true]],
      [["cap_nhat_quy_tac", [quy_tac]]],
      [["cap_nhat_quy_tac", [r2]]],
      [["quet", []]],
      [["lay_trang_thai", []], ["cap_nhat_quy_tac", [quy_tac]], ["thong_ke_quy_tac", []], ["lay_trang_thai", []]],
      [["lay_trang_thai", []]],
    ];
    const { ket_qua, da_nhan, cung_hang, dong_bang, sua_duoc } = await moi.cdp.tinh(`(async () => {
      // What the bridge fetched: the first byte and size of each answer as served.
      const da_nhan = [];
      const mo_goc = XMLHttpRequest.prototype.open;
      XMLHttpRequest.prototype.open = function (...doi_so) {
        this.addEventListener("load", () => {
          const byte = new Uint8Array(this.response);
          da_nhan.push({ dau: String.fromCharCode(byte[0]), co: byte.length });
        });
        return mo_goc.apply(this, doi_so);
      };
      const ket_qua = [];
      try {
        for (const cac_goi of ${JSON.stringify(nhom)}) {
          const hua = cac_goi.map(([op, doi_so, bo]) => {
            const h = window.api[op](...doi_so);
            if (bo) h.bo_qua();
            return h;
          });
          ket_qua.push(...(await Promise.all(hua)));
        }
      } finally {
        XMLHttpRequest.prototype.open = mo_goc;
      }
      const [cuoi, truoc] = [ket_qua.at(-1), ket_qua.at(-2)];
      const sua_duoc = Reflect.set(cuoi.ket_qua[0], "moi", "x") || Reflect.set(cuoi.ket_qua, 0, null);
      return {
        ket_qua: ket_qua.map((v) => (v === undefined ? "bo qua" : v)),
        da_nhan,
        cung_hang: cuoi.ket_qua === truoc.ket_qua && cuoi.file_mau_chon === truoc.file_mau_chon,
        dong_bang: [cuoi.ket_qua, cuoi.ket_qua[0], cuoi.file_mau_chon, cuoi.file_mau_bo_qua].every(Object.isFrozen),
        sua_duoc,
      };
    })()`);

    const cac_yeu_cau = nhom.flat();
    const cua_vo_lenh = hoi_vo_lenh(cac_yeu_cau.map(([op, args]) => [op, args]));
    assert.equal(ket_qua.length, cac_yeu_cau.length);
    cac_yeu_cau.forEach(([op, , bo], i) => {
      if (bo) assert.equal(ket_qua[i], "bo qua", `${i} ${op}`);
      else assert.deepEqual(ket_qua[i], cua_vo_lenh[i], `${i} ${op}`);
    });
    // The sequence changed rows, and failed where it should.
    assert.notDeepEqual(ket_qua[1].data.ket_qua, ket_qua[0].ket_qua);
    assert.equal(ket_qua[5].ok, false);
    assert.equal(ket_qua[6].ok, false);

    // Deltas travelled, smaller than the answers they stand for, and rebuilt from the same frozen objects.
    assert.equal(da_nhan.length, cac_yeu_cau.length);
    const so_gon = da_nhan.filter((n) => n.dau === "[").length;
    assert.ok(so_gon >= 4, JSON.stringify(da_nhan));
    // The dropped call's answer was served against the base, and the call sent with it (naming the base
    // before it) came whole.
    assert.equal(da_nhan[3].dau, "[");
    assert.equal(da_nhan[4].dau, "{");
    // A dropped delta read all the same keeps the base in step: the call after it is a delta.
    assert.deepEqual([da_nhan[7].dau, da_nhan[8].dau], ["[", "["]);
    // The last two are the same state, one whole (sent before the one before it was read), one a delta.
    const [ca, gon] = da_nhan.slice(-2);
    assert.deepEqual([ca.dau, gon.dau], ["{", "["]);
    assert.ok(gon.co < ca.co, JSON.stringify(da_nhan));
    assert.equal(cung_hang, true);
    assert.equal(dong_bang, true);
    assert.equal(sua_duoc, false);

    // A reloaded page starts without a base: its answers are whole, and still the shell's.
    await moi.cdp.tinh("window.__trang_cu = true; location.reload(), true");
    await cho_den(
      () =>
        moi.cdp
          .tinh("!window.__trang_cu && document.readyState === 'complete' && !document.body.classList.contains('dang-ban')")
          .catch(() => false),
      { mo_ta: "the page to reload" }
    );
    const sau_khi_tai_lai = await moi.cdp.tinh("window.api.lay_trang_thai()");
    assert.deepEqual(sau_khi_tai_lai, hoi_vo_lenh([...cac_yeu_cau.map(([op, args]) => [op, args]), ["lay_trang_thai", []]]).at(-1));
  });
});
