// The real window under Xvfb, driven over the DevTools protocol: it opens on the working folder with its
// rows already there, serves page calls in order through window.api, keeps later calls waiting while a
// dialog is open, reports rename progress, sends every way out of the page to the browser (a stand-in
// xdg-open records what it is given), opens a folder dropped on it but never a dropped file, and ends
// with success when its window closes.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, realpathSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Cdp, cho_den } from "./cdp.mjs";
import { co_lenh, cong_trong, dung_chuong_trinh, mo_chuong_trinh, mo_xvfb } from "./xvfb.mjs";

const chuong_trinh = process.env.DALVORINE_EXE;
const thu_muc_anh =
  process.env.DALVORINE_ARTIFACTS ?? path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "artifacts");

const co_xdotool = co_lenh("xdotool");
const co_xprop = co_lenh("xprop") && co_lenh("xwininfo");
const bo_qua = !chuong_trinh ? "DALVORINE_EXE is not set" : !co_lenh("Xvfb") ? "Xvfb is not installed" : false;

const FILE_PDF = ["CV_123_2024_scan.pdf", "CV_456_2024_scan.pdf", "QD_12-ky.pdf"];
const FILE_DOCX = ["Bao_cao_01.docx", "Bao_cao_02.docx"];

const moi = {};

function x(lenh, doi_so) {
  return execFileSync(lenh, doi_so, { env: { ...process.env, DISPLAY: moi.man_hinh }, encoding: "utf8", timeout: 10_000 });
}

function thu_muc_voi(ten_file) {
  const thu_muc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-cua-so-")));
  for (const ten of ten_file) writeFileSync(path.join(thu_muc, ten), "x");
  return thu_muc;
}

describe("the window", { skip: bo_qua }, () => {
  before(async () => {
    moi.thu_muc = thu_muc_voi([...FILE_PDF, "ghi_chu.txt"]);
    moi.thu_muc_2 = thu_muc_voi(FILE_DOCX);
    moi.gia = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-trinh-duyet-")));
    moi.nhat_ky_trinh_duyet = path.join(moi.gia, "da-mo.txt");
    writeFileSync(path.join(moi.gia, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$*" >> '${moi.nhat_ky_trinh_duyet}'\n`);
    chmodSync(path.join(moi.gia, "xdg-open"), 0o755);

    Object.assign(moi, await mo_xvfb());
    const cong = await cong_trong();
    Object.assign(
      moi,
      mo_chuong_trinh(chuong_trinh, {
        cwd: moi.thu_muc,
        man_hinh: moi.man_hinh,
        cong,
        them_moi_truong: { PATH: `${moi.gia}:${process.env.PATH}` },
      })
    );
    moi.cdp = await Cdp.ket_noi(cong, "/web/index.html");
    // The target is listed while its first, empty document is still there: wait for the page itself.
    await cho_den(
      () => moi.cdp.tinh("location.pathname.endsWith('/web/index.html') && document.readyState === 'complete'"),
      { mo_ta: "the page to load" }
    );
  });

  after(async () => {
    moi.cdp?.dong();
    dung_chuong_trinh(moi.app);
    moi.xvfb?.kill("SIGKILL");
    mkdirSync(thu_muc_anh, { recursive: true });
    writeFileSync(path.join(thu_muc_anh, "cua_so.log"), moi.nhat_ky?.() ?? "");
    for (const thu_muc of [moi.thu_muc, moi.thu_muc_2, moi.gia]) if (thu_muc) rmSync(thu_muc, { recursive: true, force: true });
  });

  it("opens on the working folder with its rows already shown", async () => {
    const trang_thai = await moi.cdp.tinh("window.api.lay_trang_thai()");
    assert.equal(trang_thai.thu_muc, moi.thu_muc);
    assert.deepEqual(trang_thai.loai_file, ["pdf"]);
    assert.deepEqual(
      trang_thai.ket_qua.map((hang) => hang.cu),
      FILE_PDF
    );
    assert.equal(trang_thai.co_quy_tac, true);
    // Keys cross in the program's order, not re-sorted on the way.
    assert.equal(Object.keys(trang_thai).length, 37);
    assert.deepEqual(Object.keys(trang_thai).slice(0, 4), ["ten_phan_mem", "ban_quyen", "website", "phien_ban"]);
    assert.deepEqual(Object.keys(trang_thai).slice(-2), ["co_quy_tac", "doi_ten_ke_hoach"]);

    // The page's own ES modules loaded from file:// (a module that failed would reject here) and drew the rows.
    const so_module = await moi.cdp.tinh(`(async () => {
      const cac_module = [...document.querySelectorAll('script[type="module"][src]')];
      for (const s of cac_module) await import(s.src);
      return cac_module.length;
    })()`);
    assert.ok(so_module >= 0);
    await cho_den(async () => {
      const chu = await moi.cdp.tinh("document.body.innerText");
      return FILE_PDF.every((ten) => chu.includes(ten));
    }, { mo_ta: "the page to show the folder's rows" });

    mkdirSync(thu_muc_anh, { recursive: true });
    writeFileSync(path.join(thu_muc_anh, "cua_so.png"), await moi.cdp.chup_man_hinh());
  });

  it("answers page calls in order, each with its own answer", async () => {
    const cac_tra_loi = await moi.cdp.tinh(`Promise.all([
      window.api.lay_gioi_thieu(),
      window.api.dat_loai_file("docx"),
      window.api.lay_trang_thai(),
      window.api.dat_loai_file(".DOCX"),
      window.api.lay_trang_thai(),
      window.api.khong_co_thao_tac_nay(1, 2),
    ])`);
    const [gioi_thieu, them, sau_khi_them, bot, sau_khi_bot, la] = cac_tra_loi;
    assert.deepEqual(Object.keys(gioi_thieu), ["name", "code", "version", "tagline", "copyright", "author", "eula_short", "website"]);
    assert.equal(gioi_thieu.name, "Dalvorine");
    assert.equal(them.ok, true);
    assert.deepEqual(them.data.loai_file, ["pdf", "docx"]);
    assert.deepEqual(sau_khi_them.loai_file, ["pdf", "docx"]);
    assert.equal(bot.ok, true);
    assert.deepEqual(bot.data.loai_file, ["pdf"]);
    assert.deepEqual(sau_khi_bot.loai_file, ["pdf"]);
    assert.equal(la.ok, false);
    assert.equal(typeof la.error, "string");
    assert.notEqual(la.error, "");
  });

  it("has the fixed title, size, minimum size and an icon", { skip: !co_xprop && "xprop/xwininfo are not installed" }, () => {
    const cay = x("xwininfo", ["-root", "-children"]);
    const dong = cay.split("\n").find((d) => d.includes('"Dalvorine": ("dalvorine" "Dalvorine")'));
    assert.ok(dong, cay);
    const ma_cua_so = dong.trim().split(/\s+/)[0];
    const goi_y = x("xprop", ["-id", ma_cua_so, "WM_NORMAL_HINTS"]);
    assert.match(goi_y, /user specified size: 1150 by 860/);
    assert.match(goi_y, /program specified minimum size: 920 by 640/);
    // The first icon image's width and height.
    assert.match(x("xprop", ["-id", ma_cua_so, "-f", "_NET_WM_ICON", "32c", " $0, $1\\n", "_NET_WM_ICON"]), /_NET_WM_ICON\(CARDINAL\) 256, 256/);
  });

  it("renames the ready rows, reporting progress before the answer", async () => {
    const truoc = await moi.cdp.tinh("window.api.lay_trang_thai()");
    const ten_moi = truoc.ket_qua.filter((h) => h.trang_thai === "OK" || h.trang_thai === "TRÙNG").map((h) => h.moi);
    assert.equal(ten_moi.length, FILE_PDF.length);
    const { tra_loi, tien_do } = await moi.cdp.tinh(`(async () => {
      const tien_do = [];
      window.addEventListener("dalvorine:tien-do", (e) => tien_do.push(e.detail));
      const tra_loi = await window.api.doi_ten();
      return { tra_loi, tien_do };
    })()`);
    assert.equal(tra_loi.ok, true);
    assert.equal(tra_loi.thanh_cong, FILE_PDF.length);
    assert.ok(tien_do.length > 0, "no progress event before the answer");
    for (const mot of tien_do) {
      assert.deepEqual(Object.keys(mot), ["viec", "xong", "tong"]);
      assert.equal(mot.viec, "doi_ten");
      assert.equal(mot.tong, FILE_PDF.length);
    }
    assert.equal(tien_do.at(-1).xong, FILE_PDF.length);
    assert.deepEqual(readdirSync(moi.thu_muc).sort(), [...ten_moi, "ghi_chu.txt"].sort());
  });

  it("sends every way out of the page to the browser and stays on the page", async () => {
    await moi.cdp.tinh("window.__van_trang_nay = true");
    await moi.cdp.gui("Runtime.evaluate", {
      userGesture: true,
      expression: `
        window.open("https://example.com/cua-so-moi");
        const lien_ket = document.createElement("a");
        lien_ket.href = "https://example.com/lien-ket";
        document.body.append(lien_ket);
        lien_ket.click();
        lien_ket.remove();
        location.href = "file:///etc/hostname";`,
    });
    const website = (await moi.cdp.tinh("window.api.lay_gioi_thieu()")).website;
    assert.equal(await moi.cdp.tinh("window.api.mo_website()"), null);
    const mong_doi = ["https://example.com/cua-so-moi", "https://example.com/lien-ket", website].map((u) => new URL(u).href);
    const da_mo = await cho_den(() => {
      if (!existsSync(moi.nhat_ky_trinh_duyet)) return false;
      const cac_dong = readFileSync(moi.nhat_ky_trinh_duyet, "utf8").trim().split("\n");
      return cac_dong.length >= mong_doi.length && cac_dong;
    }, { mo_ta: "the browser to be asked three times" });
    assert.deepEqual(da_mo.map((u) => new URL(u).href).sort(), mong_doi.sort());
    // Still the same document: nothing was loaded into the window.
    assert.equal(await moi.cdp.tinh("window.__van_trang_nay === true && location.pathname.endsWith('/web/index.html')"), true);
  });

  it("keeps later calls waiting while a dialog is open", { skip: !co_xdotool && "xdotool is not installed" }, async () => {
    // Real (XTEST) key presses into the focused dialog: keys sent to a window as synthetic events leave
    // Qt believing a key is still held, which makes the next dialog close by itself.
    const bam = (cua_so, lenh) => x("xdotool", ["windowfocus", "--sync", cua_so, ...lenh]);
    // A new dialog's window: the previous one may linger for a moment after it has answered.
    const da_thay = new Set();
    const cho_hop_thoai = async () => {
      const ma = await cho_den(
        () => x("xdotool", ["search", "--onlyvisible", "--name", "Chọn thư mục"]).split("\n").find((m) => m && !da_thay.has(m)),
        { mo_ta: "the folder dialog" }
      );
      da_thay.add(ma);
      return ma;
    };
    const mo_va_goi_tiep = `(() => {
      window.__thu_tu = [];
      window.api.chon_thu_muc().then((r) => window.__thu_tu.push(["chon_thu_muc", r]));
      window.api.lay_gioi_thieu().then((r) => window.__thu_tu.push(["lay_gioi_thieu", r.name]));
      return true;
    })()`;

    // Cancelled: the bare cancel answer, and only then the call made after it.
    await moi.cdp.tinh(mo_va_goi_tiep);
    let hop_thoai = await cho_hop_thoai();
    // The window still answers (the page is alive) while the Api waits for the user.
    assert.deepEqual(await moi.cdp.tinh("window.__thu_tu"), []);
    bam(hop_thoai, ["key", "Escape"]);
    let thu_tu = await cho_den(async () => {
      const t = await moi.cdp.tinh("window.__thu_tu");
      return t.length === 2 && t;
    }, { mo_ta: "both answers" });
    assert.deepEqual(thu_tu, [["chon_thu_muc", { ok: false }], ["lay_gioi_thieu", "Dalvorine"]]);

    // A folder typed into the dialog becomes the folder, with its own types and rows.
    await moi.cdp.tinh(mo_va_goi_tiep);
    hop_thoai = await cho_hop_thoai();
    bam(hop_thoai, ["type", moi.thu_muc_2]);
    bam(hop_thoai, ["key", "Return"]);
    thu_tu = await cho_den(async () => {
      const t = await moi.cdp.tinh("window.__thu_tu");
      return t.length === 2 && t;
    }, { mo_ta: "both answers" });
    assert.equal(thu_tu[0][0], "chon_thu_muc");
    assert.equal(thu_tu[0][1].ok, true);
    assert.equal(thu_tu[0][1].data.thu_muc, moi.thu_muc_2);
    assert.deepEqual(thu_tu[0][1].data.loai_file, ["docx"]);
    assert.deepEqual(thu_tu[0][1].data.ket_qua.map((h) => h.cu), FILE_DOCX);
    assert.deepEqual(thu_tu[1], ["lay_gioi_thieu", "Dalvorine"]);
  });

  it("speaks Vietnamese in the web engine too", async () => {
    assert.equal(await moi.cdp.tinh("navigator.language"), "vi");
  });

  const nguon_keo = process.env.DALVORINE_NGUON_KEO;
  it(
    "opens a folder dropped on it, and never a dropped file",
    { skip: (!co_xdotool && "xdotool is not installed") || (!nguon_keo && "DALVORINE_NGUON_KEO is not set") },
    async () => {
      // A real drag: the pointer (XTEST) presses on the drag source, crosses to the window and lets go.
      const tha = async (duong_dan) => {
        const nguon = spawn(nguon_keo, [duong_dan], { env: { ...process.env, DISPLAY: moi.man_hinh }, stdio: ["ignore", "pipe", "inherit"] });
        let ra = "";
        nguon.stdout.on("data", (d) => (ra += d));
        const xong = new Promise((r) => nguon.on("exit", r));
        try {
          await cho_den(() => x("xdotool", ["search", "--onlyvisible", "--name", "dalvorine-nguon-keo"]).trim(), { mo_ta: "the drag source" });
          x("xdotool", ["mousemove", "1210", "950", "mousedown", "1"]);
          // Each step lets the drag-and-drop messages of the last one go to and fro.
          for (const [mx, my] of [[1150, 920], [1000, 800], [700, 500], [600, 420], [590, 410]]) {
            x("xdotool", ["mousemove", String(mx), String(my)]);
            await new Promise((r) => setTimeout(r, 150));
          }
          x("xdotool", ["mouseup", "1"]);
          await Promise.race([xong, new Promise((_, no) => setTimeout(() => no(new Error("the drag did not end")), 20_000))]);
        } finally {
          nguon.kill("SIGKILL");
        }
        return ra.trim();
      };
      const nhat_ky_mo = () => (existsSync(moi.nhat_ky_trinh_duyet) ? readFileSync(moi.nhat_ky_trinh_duyet, "utf8") : "");
      const da_mo_truoc = nhat_ky_mo();
      const truoc = await moi.cdp.tinh("window.api.lay_trang_thai()");
      await moi.cdp.tinh(`window.__van_trang_nay = true;
        window.__da_tha = [];
        window.addEventListener("dalvorine:tha-thu-muc", (e) => window.__da_tha.push(e.detail.duong_dan));`);

      // A file is refused: the window neither opens it, nor shows it, nor hands it to the browser.
      const file = path.join(truoc.thu_muc, truoc.ket_qua[0].cu);
      assert.equal(await tha(file), "none");
      const sau_file = await moi.cdp.tinh("window.api.lay_trang_thai()");
      assert.equal(sau_file.thu_muc, truoc.thu_muc);
      assert.deepEqual(sau_file.ket_qua, truoc.ket_qua);
      assert.equal(await moi.cdp.tinh("window.__van_trang_nay === true && location.pathname.endsWith('/web/index.html')"), true);
      assert.equal(nhat_ky_mo(), da_mo_truoc);

      // A folder becomes the folder to work on, Vietnamese letters and all, and the page shows it.
      const ho_so = path.join(moi.thu_muc_2, "Hồ sơ 2024");
      mkdirSync(ho_so);
      writeFileSync(path.join(ho_so, "Công văn_01.pdf"), "x");
      writeFileSync(path.join(ho_so, "Công văn_02.pdf"), "x");
      assert.equal(await tha(ho_so), "link");
      await cho_den(async () => (await moi.cdp.tinh("window.__da_tha")).length === 1, { mo_ta: "the page to hear of the drop" });
      assert.deepEqual(await moi.cdp.tinh("window.__da_tha"), [ho_so]);
      const sau = await cho_den(async () => {
        const s = await moi.cdp.tinh("window.api.lay_trang_thai()");
        return s.thu_muc === ho_so && s;
      }, { mo_ta: "the dropped folder to be opened" });
      assert.deepEqual(sau.loai_file, ["pdf"]);
      assert.deepEqual(sau.ket_qua.map((h) => h.cu), ["Công văn_01.pdf", "Công văn_02.pdf"]);
      await cho_den(() => moi.cdp.tinh(`document.getElementById("duong-dan-thu-muc").value === ${JSON.stringify(ho_so)}`), {
        mo_ta: "the page to show the dropped folder",
      });
      assert.equal(await moi.cdp.tinh("window.__van_trang_nay === true"), true);
      assert.equal(nhat_ky_mo(), da_mo_truoc);
    }
  );

  it("ends with success when the window closes", async () => {
    // The answer may never come: the page goes away with the window.
    moi.cdp.gui("Runtime.evaluate", { expression: "window.close()" }).catch(() => {});
    const ket_thuc = await Promise.race([
      moi.ket_thuc,
      new Promise((r) => setTimeout(() => r({ het_gio: true }), 30_000).unref()),
    ]);
    assert.deepEqual(ket_thuc, { ma: 0, tin_hieu: null });
  });
});
