// Reading a running program's widget tree over the accessibility bus (AT-SPI), with gdbus: what a screen
// reader gets, and so what the user sees written on labels and buttons. The tests start a private session
// bus (dbus-daemon); Qt joins the accessibility bus it finds there when QT_LINUX_ACCESSIBILITY_ALWAYS_ON
// is set. Every call is bounded.
import { execFileSync, spawn } from "node:child_process";

// A private session bus; answers its address and the daemon. The accessibility bus that it starts on
// demand keeps its socket in `thu_muc_chay` (its XDG_RUNTIME_DIR), not in the user's own folders, so that
// runs side by side do not meet.
export function mo_bus_phien(thu_muc_chay) {
  return new Promise((resolve, reject) => {
    const bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
      stdio: ["ignore", "pipe", "ignore"],
      env: { ...process.env, XDG_RUNTIME_DIR: thu_muc_chay },
    });
    let ra = "";
    const dong_ho = setTimeout(() => reject(new Error("dbus-daemon did not start")), 10_000);
    bus.stdout.on("data", (d) => {
      ra += d;
      if (ra.includes("\n")) {
        clearTimeout(dong_ho);
        resolve({ bus, dia_chi: ra.trim().split("\n")[0] });
      }
    });
    bus.on("error", reject);
  });
}

function gdbus(doi_so, moi_truong) {
  return execFileSync("gdbus", ["call", ...doi_so], { encoding: "utf8", timeout: 10_000, env: moi_truong });
}

// The accessibility bus that goes with the session bus `dia_chi_phien`.
export function dia_chi_a11y(dia_chi_phien) {
  const ra = gdbus(
    ["--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
    { ...process.env, DBUS_SESSION_BUS_ADDRESS: dia_chi_phien }
  );
  return /'([^']*)'/.exec(ra)[1];
}

// One GVariant text string: 'text' or "text", with its escapes.
function doc_chuoi(gv) {
  const m = /^\s*\(?<?\s*(?:'((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)")/.exec(gv);
  if (!m) return "";
  const tho = m[1] ?? m[2];
  return tho.replace(/\\(u[0-9a-fA-F]{4}|.)/g, (_, e) => (e.length === 5 ? String.fromCharCode(parseInt(e.slice(1), 16)) : e));
}

// The windows of the application `ten_ung_dung` whose name is `ten_cua_so` (its dialogs are windows of
// their own), each read whole: a list of {vai_tro, ten, mo_ta} for every node, breadth first. Nodes that
// vanish while they are read (a list being filled) are passed over.
export function doc_cua_so(a11y, ten_ung_dung, ten_cua_so, { toi_da = 500 } = {}) {
  const goi = (dich, duong, ...phuong_thuc) => gdbus(["--address", a11y, "--dest", dich, "--object-path", duong, "--method", ...phuong_thuc]);
  const con = (dich, duong) =>
    [...goi(dich, duong, "org.a11y.atspi.Accessible.GetChildren").matchAll(/\('([^']+)', (?:objectpath )?'([^']+)'\)/g)]
      .map((m) => [m[1], m[2]])
      .filter(([, d]) => !d.endsWith("/null"));
  const thuoc_tinh = (dich, duong, ten) => doc_chuoi(goi(dich, duong, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", ten));
  const ung_dung = con("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root").find(
    ([dich, duong]) => thuoc_tinh(dich, duong, "Name") === ten_ung_dung
  );
  if (!ung_dung) return [];
  const ket_qua = [];
  const cho = con(...ung_dung).filter(([dich, duong]) => thuoc_tinh(dich, duong, "Name") === ten_cua_so);
  while (cho.length && ket_qua.length < toi_da) {
    const [dich, duong] = cho.shift();
    try {
      ket_qua.push({
        vai_tro: doc_chuoi(goi(dich, duong, "org.a11y.atspi.Accessible.GetRoleName")),
        ten: thuoc_tinh(dich, duong, "Name"),
        mo_ta: thuoc_tinh(dich, duong, "Description"),
      });
      cho.push(...con(dich, duong));
    } catch {
      // gone since its parent listed it
    }
  }
  return ket_qua;
}
