// The installed program: `cmake --install` into a fresh prefix lays out bin/dalvorine, its page and icons
// in share/dalvorine, a valid desktop entry naming the installed program, and the icon in the hicolor
// theme; the program started by the entry's command, from another folder, finds its page there and
// serves it (under Xvfb, over the DevTools protocol), and ends with success when its window closes.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Cdp, cho_den } from "./cdp.mjs";
import { co_lenh, cong_trong, dung_chuong_trinh, mo_chuong_trinh, mo_xvfb } from "./xvfb.mjs";

const cmake = process.env.DALVORINE_CMAKE;
const build = process.env.DALVORINE_BUILD;
const bo_qua = !cmake || !build ? "DALVORINE_CMAKE and DALVORINE_BUILD are not set" : false;

// The keys of a desktop entry's main group, as written (no locale variants in ours).
function doc_desktop(van_ban) {
  const dong = van_ban.split("\n");
  assert.equal(dong[0], "[Desktop Entry]");
  return Object.fromEntries(dong.slice(1).filter((d) => d.includes("=")).map((d) => [d.slice(0, d.indexOf("=")), d.slice(d.indexOf("=") + 1)]));
}

describe("the installed program", { skip: bo_qua }, () => {
  const moi = {};
  before(() => {
    // A prefix with a blank and Vietnamese letters: the entry must still name the program exactly.
    moi.goc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-cai-dat-")));
    moi.tien_to = path.join(moi.goc, "Phần mềm Dalvorine");
    execFileSync(cmake, ["--install", build, "--prefix", moi.tien_to], { stdio: ["ignore", "ignore", "inherit"], timeout: 120_000 });
    moi.lam_viec = path.join(moi.goc, "Việc");
    mkdirSync(moi.lam_viec, { recursive: true });
    writeFileSync(path.join(moi.lam_viec, "CV_01_scan.pdf"), "x");
  });
  after(() => {
    moi.cdp?.dong();
    dung_chuong_trinh(moi.app);
    moi.xvfb?.kill("SIGKILL");
    if (moi.goc) rmSync(moi.goc, { recursive: true, force: true });
  });

  it("lays out the program, its resources, its icon and a desktop entry", () => {
    const co = (tuong_doi) => existsSync(path.join(moi.tien_to, tuong_doi));
    for (const tuong_doi of [
      "bin/dalvorine",
      "bin/dalvorine-api",
      "share/dalvorine/web/index.html",
      "share/dalvorine/web/js/main.js",
      "share/dalvorine/web/vendor/bootstrap/bootstrap.min.css",
      "share/dalvorine/icon/icon.png",
      "share/icons/hicolor/256x256/apps/dalvorine.png",
      "share/icons/hicolor/scalable/apps/dalvorine.svg",
      "share/applications/dalvorine.desktop",
    ]) {
      assert.ok(co(tuong_doi), `${tuong_doi} is installed`);
    }
    assert.ok(!co("bin/web"), "no page beside the installed program");
    assert.ok(statSync(path.join(moi.tien_to, "bin/dalvorine")).mode & 0o111, "the program can be run");

    const entry = doc_desktop(readFileSync(path.join(moi.tien_to, "share/applications/dalvorine.desktop"), "utf8"));
    assert.equal(entry.Type, "Application");
    assert.equal(entry.Name, "Dalvorine");
    assert.equal(entry.GenericName, "Đổi tên file hàng loạt");
    assert.equal(entry.Comment, "Đổi tên mọi file của một thư mục theo quy tắc học từ file mẫu");
    assert.equal(entry.Icon, "dalvorine");
    assert.equal(entry.TryExec, path.join(moi.tien_to, "bin/dalvorine"));
    // Quoted, since the prefix holds a blank.
    assert.equal(entry.Exec, `"${path.join(moi.tien_to, "bin/dalvorine")}"`);
    assert.equal(entry.Terminal, "false");
    assert.match(entry.Categories, /^Utility;/);
  });

  it("has a desktop entry that desktop-file-validate accepts", { skip: !co_lenh("desktop-file-validate") && "desktop-file-validate is not installed" }, () => {
    const ra = execFileSync("desktop-file-validate", [path.join(moi.tien_to, "share/applications/dalvorine.desktop")], { encoding: "utf8" });
    assert.equal(ra, "");
  });

  it("starts from the entry's command and finds its page in share/dalvorine", { skip: !co_lenh("Xvfb") && "Xvfb is not installed" }, async () => {
    Object.assign(moi, await mo_xvfb());
    const cong = await cong_trong();
    const entry = doc_desktop(readFileSync(path.join(moi.tien_to, "share/applications/dalvorine.desktop"), "utf8"));
    const chuong_trinh = JSON.parse(entry.Exec); // a quoted path without escapes: a JSON string
    Object.assign(moi, mo_chuong_trinh(chuong_trinh, { cwd: moi.lam_viec, man_hinh: moi.man_hinh, cong }));
    moi.cdp = await Cdp.ket_noi(cong, "/web/index.html");
    await cho_den(() => moi.cdp.tinh("document.body.classList.contains('da-tai')"), { mo_ta: "the page to load" });
    assert.equal(
      decodeURIComponent(await moi.cdp.tinh("location.pathname")),
      path.join(moi.tien_to, "share/dalvorine/web/index.html")
    );
    // The page's styles came with it: Bootstrap's own variables are defined.
    assert.notEqual(await moi.cdp.tinh("getComputedStyle(document.body).getPropertyValue('--bs-body-font-family')"), "");
    const trang_thai = await moi.cdp.tinh("window.api.lay_trang_thai()");
    assert.equal(trang_thai.thu_muc, moi.lam_viec);
    assert.deepEqual(trang_thai.ket_qua.map((h) => h.cu), ["CV_01_scan.pdf"]);

    moi.cdp.gui("Runtime.evaluate", { expression: "window.close()" }).catch(() => {});
    const ket_thuc = await Promise.race([moi.ket_thuc, new Promise((r) => setTimeout(() => r({ het_gio: true }), 30_000).unref())]);
    assert.deepEqual(ket_thuc, { ma: 0, tin_hieu: null }, moi.nhat_ky());
  });
});
