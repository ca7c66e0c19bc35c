// Qt's own dialogs in the real window speak Vietnamese: the program, started under Xvfb without a platform
// theme (so Qt draws its folder and open-file dialogs itself), opens each dialog for the page, and the
// texts on its labels, buttons and column headings are read from its widget tree over the accessibility
// bus (AT-SPI), as a screen reader would read them. A rule set is saved and opened through the save and
// open dialogs with real keys, the question before replacing a file included.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chmodSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { dia_chi_a11y, doc_cua_so, mo_bus_phien } from "./atspi.mjs";
import { Cdp, cho_den } from "./cdp.mjs";
import { co_lenh, cong_trong, dung_chuong_trinh, mo_chuong_trinh, mo_xvfb } from "./xvfb.mjs";

const chuong_trinh = process.env.DALVORINE_EXE;
const thieu = ["Xvfb", "xdotool", "dbus-daemon", "gdbus"].find((lenh) => !co_lenh(lenh));
const bo_qua = !chuong_trinh ? "DALVORINE_EXE is not set" : thieu ? `${thieu} is not installed` : false;

describe("Qt's own dialogs in the window", { skip: bo_qua }, () => {
  const moi = {};
  before(async () => {
    moi.thu_muc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-hop-thoai-")));
    for (const ten of ["CV_01_scan.pdf", "CV_02_scan.pdf"]) writeFileSync(path.join(moi.thu_muc, ten), "x");
    Object.assign(moi, await mo_xvfb());
    moi.chay = mkdtempSync(path.join(tmpdir(), "dalvorine-bus-"));
    chmodSync(moi.chay, 0o700);
    Object.assign(moi, await mo_bus_phien(moi.chay));
    const cong = await cong_trong();
    Object.assign(
      moi,
      mo_chuong_trinh(chuong_trinh, {
        cwd: moi.thu_muc,
        man_hinh: moi.man_hinh,
        cong,
        them_moi_truong: {
          DBUS_SESSION_BUS_ADDRESS: moi.dia_chi,
          QT_LINUX_ACCESSIBILITY_ALWAYS_ON: "1",
          QT_QPA_PLATFORMTHEME: "",
          XDG_CURRENT_DESKTOP: "",
        },
      })
    );
    moi.cdp = await Cdp.ket_noi(cong, "/web/index.html");
    await cho_den(() => moi.cdp.tinh("document.body.classList.contains('da-tai')"), { mo_ta: "the page to load" });
    moi.a11y = dia_chi_a11y(moi.dia_chi);
  });
  after(() => {
    moi.cdp?.dong();
    dung_chuong_trinh(moi.app);
    moi.bus?.kill("SIGKILL");
    moi.xvfb?.kill("SIGKILL");
    for (const thu_muc of [moi.thu_muc, moi.chay]) if (thu_muc) rmSync(thu_muc, { recursive: true, force: true });
  });

  // Opens a dialog through the page, reads what it shows, and closes it with Escape (the call then
  // answers "cancelled").
  async function doc_hop_thoai(thao_tac, tieu_de) {
    const tra_loi = moi.cdp.tinh(`window.api.${thao_tac}()`, 120_000);
    const cua_so = await cho_den(
      () => execFileSync("xdotool", ["search", "--onlyvisible", "--name", tieu_de], { env: { ...process.env, DISPLAY: moi.man_hinh }, encoding: "utf8" }).trim().split("\n")[0],
      { mo_ta: `the dialog "${tieu_de}"` }
    );
    // Read once the dialog has laid out its column headings (its list is filled as the folder is read).
    const cay = await cho_den(() => {
      const cay = doc_cua_so(moi.a11y, "Dalvorine", tieu_de);
      return cay[0]?.vai_tro === "dialog" && cay.some((n) => n.vai_tro === "column header") && cay;
    }, { mo_ta: "the dialog in the accessibility tree", gioi_han_ms: 60_000 });
    // Real (XTEST) keys into the focused dialog, as a user would close it.
    execFileSync("xdotool", ["windowfocus", "--sync", cua_so, "key", "Escape"], { env: { ...process.env, DISPLAY: moi.man_hinh } });
    assert.deepEqual(await tra_loi, { ok: false });
    const cua = (vai_tro) => cay.filter((n) => n.vai_tro === vai_tro).map((n) => n.ten);
    return { nhan: cua("label"), nut: cua("push button"), cot: cua("column header"), goi_y: cay.map((n) => n.mo_ta).filter(Boolean) };
  }

  it("the folder dialog", async () => {
    const { nhan, nut, cot, goi_y } = await doc_hop_thoai("chon_thu_muc", "Chọn thư mục");
    for (const chu of ["Tìm trong:", "Thư mục:"]) assert.ok(nhan.includes(chu), `${chu} in ${nhan.join(" | ")}`);
    for (const chu of ["Chọn", "Hủy", "Lùi lại", "Tiến tới", "Thư mục cha", "Tạo thư mục mới", "Dạng danh sách", "Dạng chi tiết"]) {
      assert.ok(nut.includes(chu), `${chu} in ${nut.join(" | ")}`);
    }
    assert.deepEqual(cot.slice(0, 4), ["Tên", "Kích thước", "Loại", "Ngày sửa đổi"]);
    assert.ok(goi_y.includes("Lên thư mục cha"), goi_y.join(" | "));
    // Nothing of what the user reads is left in English.
    for (const chu of ["Look in:", "Directory:", "Choose", "Cancel", "Back", "Name", "Size", "Date Modified"]) {
      assert.ok(![...nhan, ...nut, ...cot].includes(chu), `"${chu}" is still there`);
    }
  });

  // The X windows titled `tieu_de` that show; waiting for one gives the newest (a question over its dialog).
  const cac_cua_so = (tieu_de) => {
    try {
      return execFileSync("xdotool", ["search", "--onlyvisible", "--name", tieu_de], { env: { ...process.env, DISPLAY: moi.man_hinh }, encoding: "utf8" })
        .trim()
        .split("\n")
        .filter(Boolean);
    } catch {
      return []; // xdotool fails when nothing matches
    }
  };
  const cho_cua_so = (tieu_de) => cho_den(() => cac_cua_so(tieu_de).at(-1), { mo_ta: `the dialog "${tieu_de}"` });
  const phim = (cua_so, ...cac_phim) =>
    execFileSync("xdotool", ["windowfocus", "--sync", cua_so, ...cac_phim], { env: { ...process.env, DISPLAY: moi.man_hinh } });

  it("a rule set saved and opened through the window's own dialogs", async () => {
    assert.ok((await moi.cdp.tinh("window.api.lay_trang_thai()")).quy_tac.length > 0, "the folder's rules were derived");
    const bo = path.join(moi.thu_muc, `${path.basename(moi.thu_muc)}.dalvorine.json`);

    // The save dialog offers "<folder's name>.dalvorine.json" in the folder: Enter takes it.
    let tra_loi = moi.cdp.tinh("window.api.luu_bo_quy_tac()", 120_000);
    phim(await cho_cua_so("Lưu bộ quy tắc"), "key", "Return");
    assert.deepEqual(await tra_loi, { ok: true, duong_dan: bo });
    const da_luu = readFileSync(bo, "utf8");
    assert.equal(JSON.parse(da_luu).dinh_dang, "dalvorine.bo_quy_tac");

    // Saving over it again: the dialog asks first, in Vietnamese, in a window of its own over the dialog.
    // "Không" (Escape) goes back to the dialog, and cancelling that leaves the file as it was.
    const cho_cau_hoi = async (hop) => {
      await cho_den(
        () => {
          const cay = doc_cua_so(moi.a11y, "Dalvorine", "Lưu bộ quy tắc");
          const nut = cay.filter((n) => n.vai_tro === "push button").map((n) => n.ten);
          return cay.some((n) => n.vai_tro === "label" && n.ten.includes("đã tồn tại.") && n.ten.includes("Bạn có muốn thay thế không?")) && nut.includes("Có") && nut.includes("Không");
        },
        { mo_ta: "the question before replacing", gioi_han_ms: 60_000 }
      );
      return cho_den(() => cac_cua_so("Lưu bộ quy tắc").find((id) => id !== hop), { mo_ta: "the question's window" });
    };
    tra_loi = moi.cdp.tinh("window.api.luu_bo_quy_tac()", 120_000);
    let hop = await cho_cua_so("Lưu bộ quy tắc");
    phim(hop, "key", "Return");
    phim(await cho_cau_hoi(hop), "key", "Escape");
    await cho_den(() => cac_cua_so("Lưu bộ quy tắc").length === 1, { mo_ta: "the question to close" });
    phim(hop, "key", "Escape");
    assert.deepEqual(await tra_loi, { ok: false });
    assert.equal(readFileSync(bo, "utf8"), da_luu);

    // "Có" (Alt+C) replaces it, with the rules as they are now.
    const sua = (await moi.cdp.tinh("window.api.lay_trang_thai()")).quy_tac;
    sua[0] = { ...sua[0], hanh_dong: "thay", thay_bang: "MOI" };
    assert.equal((await moi.cdp.tinh(`window.api.cap_nhat_quy_tac(${JSON.stringify(sua)}, null)`)).ok, true);
    tra_loi = moi.cdp.tinh("window.api.luu_bo_quy_tac()", 120_000);
    hop = await cho_cua_so("Lưu bộ quy tắc");
    phim(hop, "key", "Return");
    phim(await cho_cau_hoi(hop), "key", "alt+c");
    assert.deepEqual(await tra_loi, { ok: true, duong_dan: bo });
    assert.notEqual(readFileSync(bo, "utf8"), da_luu);

    // The open dialog: the set's path typed where the file name goes, then Enter; the set's rules are
    // the ones in force afterwards.
    tra_loi = moi.cdp.tinh("window.api.mo_bo_quy_tac()", 120_000);
    phim(await cho_cua_so("Mở bộ quy tắc"), "type", "--delay", "20", bo);
    phim(await cho_cua_so("Mở bộ quy tắc"), "key", "Return");
    const mo = await tra_loi;
    assert.equal(mo.ok, true, JSON.stringify(mo).slice(0, 300));
    assert.deepEqual(mo.data.quy_tac, JSON.parse(readFileSync(bo, "utf8")).quy_tac);
  });

  it("the open-file dialog", async () => {
    const { nhan, nut } = await doc_hop_thoai("chon_file_mau", "Chọn file mẫu");
    for (const chu of ["Tìm trong:", "Tên file:", "Loại file:"]) assert.ok(nhan.includes(chu), `${chu} in ${nhan.join(" | ")}`);
    for (const chu of ["Mở", "Hủy"]) assert.ok(nut.includes(chu), `${chu} in ${nut.join(" | ")}`);
  });
});
