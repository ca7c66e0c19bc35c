// Start-up without the page: the program, copied alone into a folder, stops with the full expected
// path of web/index.html on standard error and a failure status, and opens nothing (no display is
// given, so any attempt to open a window would fail loudly instead).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, realpathSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const chuong_trinh = process.env.DALVORINE_EXE;

const cac_ca = [
  { ten: "no web folder", chuan_bi: () => {} },
  { ten: "web/index.html is a folder", chuan_bi: (thu_muc) => mkdirSync(path.join(thu_muc, "web", "index.html"), { recursive: true }) },
];

for (const ca of cac_ca) {
  test(`missing page: ${ca.ten}`, { skip: !chuong_trinh && "DALVORINE_EXE is not set" }, () => {
    const thu_muc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-khoi-dong-")));
    const noi_lam_viec = mkdtempSync(path.join(tmpdir(), "dalvorine-cwd-"));
    try {
      const ban_sao = path.join(thu_muc, "dalvorine");
      copyFileSync(chuong_trinh, ban_sao);
      ca.chuan_bi(thu_muc);
      // The working folder holds a page of its own: it must not be taken for the resource folder.
      mkdirSync(path.join(noi_lam_viec, "web"));
      copyFileSync(chuong_trinh, path.join(noi_lam_viec, "web", "index.html"));
      const moi_truong = { ...process.env };
      delete moi_truong.DISPLAY;
      delete moi_truong.WAYLAND_DISPLAY;
      const ket_qua = spawnSync(ban_sao, [], { cwd: noi_lam_viec, env: moi_truong, encoding: "utf8", timeout: 60_000 });
      assert.equal(ket_qua.error, undefined);
      assert.equal(ket_qua.stderr, `Không tìm thấy giao diện web: ${path.join(thu_muc, "web", "index.html")}\n`);
      assert.equal(ket_qua.stdout, "");
      assert.equal(ket_qua.status, 1);
    } finally {
      rmSync(thu_muc, { recursive: true, force: true });
      rmSync(noi_lam_viec, { recursive: true, force: true });
    }
  });
}
