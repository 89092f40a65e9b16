// Drives headless Chromium through the web page (scripts/web-test.sh starts it): the demo at
// each size, whose summary and screenshots must match the native headless run's; the pack's
// stored drives, each of which must park as natively; the pack the page holds against the
// manifest; the page hidden and shown again; fingers on the controls; the store across a
// reload; and the canvas following the window.
//   node web-test.mjs --url http://127.0.0.1:PORT/ --native DIR --chromium PATH --out DIR
//       --manifest FILE --pack DIR
// NATIVE/WxH-SCRIPT holds the native run's screenshots and NATIVE/WxH-SCRIPT.summary its
// summary lines; NATIVE/drives-WxH/LEVEL.summary those of each stored drive replayed at WxH.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.VELMORA_PLAYWRIGHT || "playwright-core");

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) {
    options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
}
// Each run is a size and a script of desktop/demo, played on the page and natively alike.
const runs = (options.runs || "800x480:first-level,2400x1080:first-level,800x480:every-screen")
    .split(",").map((run) => run.split(":"));
// A pixel counts as different past this much in any channel (0-255); the pictures match while
// no more than this share of their pixels differ. SwiftShader and Mesa round a little apart at
// scaled edges, most on text (up to about half a percent of a level selection's pixels); a
// button out of place or missing differs in more.
const channelTolerance = 48;
const shareTolerance = 0.01;
const runTimeout = 240000;
// The stored drives are played by two pages at once, each through its share in one load.
const drivePages = 2;
const drivesTimeout = 300000;

// The pixels of an 8-bit RGB or RGBA PNG, as RGBA.
function decodePng(bytes) {
    let offset = 8;
    let width = 0;
    let height = 0;
    let colourType = 0;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString("latin1", offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
                throw new Error("only 8-bit RGB or RGBA PNGs without interlacing are read");
            }
            colourType = body[9];
        } else if (type === "IDAT") {
            data.push(body);
        } else if (type === "IEND") {
            break;
        }
        offset += 12 + length;
    }
    const channels = colourType === 6 ? 4 : 3;
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            let value = line[x];
            if (filter === 1) value += left;
            else if (filter === 2) value += up;
            else if (filter === 3) value += (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - corner;
                const pa = Math.abs(p - left);
                const pb = Math.abs(p - up);
                const pc = Math.abs(p - corner);
                value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
            }
            rows[y * stride + x] = value & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4, 255);
    for (let i = 0; i < width * height; ++i) {
        for (let c = 0; c < 3; ++c) rgba[i * 4 + c] = rows[i * channels + c];
    }
    return { width, height, rgba };
}

// The share of pixels differing past the tolerance, or 1 when the sizes differ.
function difference(a, b) {
    if (a.width !== b.width || a.height !== b.height) return 1;
    let differing = 0;
    for (let i = 0; i < a.width * a.height; ++i) {
        for (let c = 0; c < 3; ++c) {
            if (Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]) > channelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing / (a.width * a.height);
}

const failures = [];
function fail(what) {
    failures.push(what);
    console.log(`web-test: FAIL ${what}`);
}

// Opens the page and waits for the game to end; returns its exit code and its own lines.
async function play(page, query, timeout = runTimeout) {
    const lines = [];
    const listener = (message) => {
        const text = message.text();
        lines.push(text);
        if (process.env.VELMORA_WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
    };
    page.on("console", listener);
    page.on("pageerror", (error) => lines.push(`page error: ${error.message}`));
    // A fault that stops the game (a trap in its code) ends the wait at once.
    await page.addInitScript(() => window.addEventListener("error", (event) => {
        window.velmoraFault = String(event.message);
    }));
    await page.goto(`${options.url}velmora.html?${query}`);
    let code;
    try {
        await page.waitForFunction(
            () => window.velmoraFault || (window.Module && Module.velmoraExit !== undefined), null,
            { timeout, polling: 250 });
        code = await page.evaluate(() =>
            (window.velmoraFault ? `a fault: ${window.velmoraFault}` : Module.velmoraExit));
    } catch (error) {
        code = `no end (${error.message.split("\n")[0]})`;
    }
    page.off("console", listener);
    return { code, lines };
}

// The store's writes reach IndexedDB a moment after the game ends.
async function waitForStorage(page) {
    await page.waitForFunction(
        () => Module.velmoraStorage && !Module.velmoraStorage.saving && Module.velmoraStorage.saves > 0,
        null,
        { timeout: 30000, polling: 100 },
    );
}

function summaryOf(lines) {
    return lines.filter((line) => line.startsWith("velmora: ") && !line.includes("screenshots in"));
}

// What the page says of the running game (web/PageState.h).
async function gameState(page) {
    return JSON.parse(await page.evaluate(() => Module.ccall("velmora_page_state", "string", [], [])));
}

// The centre of the first element drawn with `image`, in the page's pixels.
async function elementCentre(page, image) {
    const box = JSON.parse(await page.evaluate(
        (name) => Module.ccall("velmora_element_box", "string", ["string"], [name]), image));
    if (!box) throw new Error(`nothing drawn with ${image} is on the screen`);
    const density = await page.evaluate(() => window.devicePixelRatio);
    return { x: (box[0] + box[2] / 2) / density, y: (box[1] + box[3] / 2) / density };
}

// Opens a level past the menus for a person to play and waits for its drive to begin.
async function openLevel(page, query) {
    await page.goto(`${options.url}velmora.html?${query}`);
    await page.waitForFunction(() => {
        if (!window.Module || !Module.velmoraStorage || !Module.velmoraStorage.ready ||
            !Module.ccall || Module.velmoraExit !== undefined) {
            return false;
        }
        try {
            const state = JSON.parse(Module.ccall("velmora_page_state", "string", [], []));
            return state.level !== null && state.level.playing;
        } catch {
            return false;
        }
    }, null, { timeout: 60000, polling: 100 });
}

// Headless Chromium shows every page as if in front: a page being hidden is what it would
// say, its state and the browser's event, while the animation frames go on coming.
async function setHidden(page, hidden) {
    await page.evaluate((isHidden) => {
        Object.defineProperty(document, "visibilityState", {
            configurable: true, get: () => (isHidden ? "hidden" : "visible") });
        Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

function carCentre(state) {
    const car = state.level.car;
    return { x: car[0] + car[2] / 2, y: car[1] + car[3] / 2 };
}

function distance(a, b) {
    return Math.hypot(a.x - b.x, a.y - b.y);
}

// The store's folder as the page has it and as IndexedDB keeps it: file name to bytes (base64).
async function storeCopies(page) {
    return page.evaluate(async () => {
        const toText = (bytes) => {
            let text = "";
            for (let i = 0; i < bytes.length; i += 32768) {
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
            }
            return btoa(text);
        };
        const inPage = {};
        for (const name of FS.readdir("/data")) {
            const path = `/data/${name}`;
            if (FS.isFile(FS.stat(path).mode)) inPage[path] = toText(FS.readFile(path));
        }
        const kept = await new Promise((resolve, reject) => {
            const open = indexedDB.open("/data");
            open.onerror = () => reject(open.error);
            open.onsuccess = () => {
                const files = {};
                const cursor = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
                cursor.onerror = () => reject(cursor.error);
                cursor.onsuccess = () => {
                    const at = cursor.result;
                    if (!at) {
                        open.result.close();
                        resolve(files);
                        return;
                    }
                    if (at.value.contents) files[at.key] = toText(at.value.contents);
                    at.continue();
                };
            };
        });
        return { inPage, kept };
    });
}

// Each file of a folder under the page's /content, by its name there, to its SHA-256.
async function packHashes(page, folders) {
    return page.evaluate(async (names) => {
        const hashes = {};
        const walk = async (path, name) => {
            for (const entry of FS.readdir(path)) {
                if (entry === "." || entry === "..") continue;
                const inner = `${path}/${entry}`;
                if (FS.isDir(FS.stat(inner).mode)) {
                    await walk(inner, `${name}/${entry}`);
                } else {
                    const digest = await crypto.subtle.digest("SHA-256", FS.readFile(inner));
                    hashes[`${name}/${entry}`] = Array.from(new Uint8Array(digest))
                        .map((byte) => byte.toString(16).padStart(2, "0")).join("");
                }
            }
        };
        for (const folder of names) {
            if (FS.analyzePath(`/content/${folder}`).exists) await walk(`/content/${folder}`, folder);
        }
        return hashes;
    }, folders);
}

// The page's lines of each stored drive: "velmora: drive 1-1-day" starts each one's.
function linesByDrive(lines) {
    const byDrive = new Map();
    let current = null;
    for (const line of lines) {
        const start = /^velmora: drive (\S+)$/.exec(line);
        if (start) {
            current = start[1];
            byDrive.set(current, []);
        } else if (current && line.startsWith("velmora: ")) {
            byDrive.get(current).push(line);
        }
    }
    return byDrive;
}

function sha256(bytes) {
    return createHash("sha256").update(bytes).digest("hex");
}

// The pack the page preloads must be the native build's, byte for byte: the generated files
// as the manifest holds them and the proven drives as the native pack has them.
async function checkPack(page) {
    const hashes = await packHashes(page, ["480", "icons", "solutions"]);
    const expected = new Map();
    for (const line of readFileSync(options.manifest, "utf8").split("\n").filter(Boolean)) {
        expected.set(line.slice(66), line.slice(0, 64));
    }
    const generated = expected.size;
    const drives = join(options.pack, "solutions");
    const driveNames = existsSync(drives) ? readdirSync(drives).filter((name) => name.endsWith(".script")) : [];
    for (const name of driveNames) {
        expected.set(`solutions/${name}`, sha256(readFileSync(join(drives, name))));
    }
    const faults = [];
    for (const [name, hash] of expected) {
        if (!(name in hashes)) faults.push(`missing from the page: ${name}`);
        else if (hashes[name] !== hash) faults.push(`differs: ${name}`);
    }
    for (const name of Object.keys(hashes)) {
        if (!expected.has(name)) faults.push(`not in the manifest: ${name}`);
    }
    if (faults.length > 0) {
        fail(`the page's pack is not the manifest's:\n  ${faults.slice(0, 20).join("\n  ")}`);
    } else {
        console.log(`web-test: the page's pack: its ${generated} generated files match the ` +
            `manifest and its ${driveNames.length} drives the native pack's`);
    }
}

const browser = await chromium.launch({
    executablePath: options.chromium,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--use-gl=angle",
        "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
});
const timings = [];
let packChecked = false;
try {
    for (const [screen, script] of runs) {
        const size = `${screen}-${script}`;
        const [width, height] = screen.split("x").map(Number);
        const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
        const page = await context.newPage();
        const started = Date.now();
        const { code, lines } = await play(page, `size=${screen}&script=${script}`);
        const seconds = (Date.now() - started) / 1000;
        const summary = summaryOf(lines);
        const expected = readFileSync(join(options.native, `${size}.summary`), "utf8")
            .split("\n").filter((line) => line && !line.includes("screenshots in"));
        console.log(`web-test: ${size}: exit ${code} in ${seconds.toFixed(1)} s`);
        summary.forEach((line) => console.log(`web-test: ${size}:   ${line}`));
        if (code !== 0) {
            fail(`${size}: the page's run ended with ${code}; its last lines:\n  ` +
                lines.slice(-15).join("\n  "));
        }
        if (JSON.stringify(summary) !== JSON.stringify(expected)) {
            fail(`${size}: the summary differs from the native run's:\n  page:   ` +
                summary.join("\n          ") + "\n  native: " + expected.join("\n          "));
        }
        const frameTime = await page.evaluate(() => Module.velmoraFrameTime || null);
        if (frameTime) timings.push(`${size}: ${frameTime}`);
        const shots = await page.evaluate(() => {
            const files = FS.readdir("/shots").filter((name) => name.endsWith(".png"));
            return files.map((name) => {
                const bytes = FS.readFile(`/shots/${name}`);
                let text = "";
                for (let i = 0; i < bytes.length; i += 32768) {
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
                }
                return [name, btoa(text)];
            });
        }).catch(() => []);
        const outDir = join(options.out, size);
        mkdirSync(outDir, { recursive: true });
        const nativeDir = join(options.native, size);
        const nativeShots = readdirSync(nativeDir).filter((name) => name.endsWith(".png")).sort();
        const pageShots = new Map(shots);
        for (const name of nativeShots) {
            if (!pageShots.has(name)) {
                fail(`${size}: the page took no screenshot ${name}`);
                continue;
            }
            const bytes = Buffer.from(pageShots.get(name), "base64");
            writeFileSync(join(outDir, name), bytes);
            const share = difference(decodePng(bytes), decodePng(readFileSync(join(nativeDir, name))));
            const shown = `${(share * 100).toFixed(2)}% of pixels differ`;
            console.log(`web-test: ${size}: ${name}: ${shown}`);
            if (share > shareTolerance) {
                fail(`${size}: ${name} differs from the native run's: ${shown} (see ${outDir})`);
            }
        }
        if (options.manifest && !packChecked) {
            packChecked = true;
            await checkPack(page);
        }
        await context.close();
    }

    // Every stored drive of the pack, played in the page as the native replay plays it: each
    // parks with the native run's summary line for line.
    const driveSizes = readdirSync(options.native).filter((name) => name.startsWith("drives-")).sort();
    for (const folder of driveSizes) {
        const screen = folder.slice("drives-".length);
        const [width, height] = screen.split("x").map(Number);
        const names = readdirSync(join(options.native, folder))
            .filter((name) => name.endsWith(".summary")).map((name) => name.slice(0, -8)).sort();
        const shares = Array.from({ length: Math.min(drivePages, names.length) },
            (_, k) => names.filter((_, i) => i % drivePages === k));
        const started = Date.now();
        const played = await Promise.all(shares.map(async (share) => {
            const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
            const page = await context.newPage();
            const run = await play(page, `size=${screen}&drives=${share.join(",")}`, drivesTimeout);
            await context.close();
            return { share, ...run };
        }));
        const seconds = (Date.now() - started) / 1000;
        let matched = 0;
        for (const { share, code, lines } of played) {
            if (code !== 0) {
                fail(`drives at ${screen}: a page ended with ${code}; its last lines:\n  ` +
                    lines.slice(-8).join("\n  "));
            }
            const byDrive = linesByDrive(lines);
            for (const name of share) {
                const expected = readFileSync(join(options.native, folder, `${name}.summary`), "utf8")
                    .split("\n").filter(Boolean);
                const got = byDrive.get(name);
                if (!expected.some((line) => line.includes(" parked in "))) {
                    fail(`drive ${name} at ${screen}: the native replay does not park: ${expected.join(" / ")}`);
                } else if (!got) {
                    fail(`drive ${name} at ${screen}: the page never played it`);
                } else if (JSON.stringify(got) !== JSON.stringify(expected)) {
                    fail(`drive ${name} at ${screen}: the page's summary differs from the native one:\n` +
                        `  page:   ${got.join("\n          ")}\n  native: ${expected.join("\n          ")}`);
                } else {
                    ++matched;
                }
            }
        }
        console.log(`web-test: drives at ${screen}: ${matched} of ${names.length} stored drives park ` +
            `as natively, ${played.length} pages in ${seconds.toFixed(1)} s`);
    }

    // The page hidden is the game in the background. A hidden page gets no animation frames,
    // so the game must pause and the store reach IndexedDB from the browser's event alone; a
    // browser that goes on giving frames to the hidden page sees no more play; shown again it
    // plays on.
    {
        const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
        const page = await context.newPage();
        await openLevel(page, "level=1-1");
        const opened = await gameState(page);
        await page.keyboard.down("ArrowUp");
        await page.waitForTimeout(700);
        const driving = await gameState(page);
        await page.waitForFunction(() => !Module.velmoraStorage.saving, null, { timeout: 30000 });
        const savesBefore = await page.evaluate(() => Module.velmoraStorage.saves);
        // The frames a hidden page would not get are held back from here on.
        await page.evaluate(() => {
            const held = [];
            window.velmoraGiveFrames = window.requestAnimationFrame;
            window.velmoraHeldFrames = held;
            window.requestAnimationFrame = (callback) => held.push(callback);
        });
        await page.waitForTimeout(100);
        const lastShown = await gameState(page);
        await setHidden(page, true);
        const hidden = await gameState(page);
        let flushed = true;
        await page.waitForFunction((before) => Module.velmoraStorage.saves > before &&
            !Module.velmoraStorage.saving, savesBefore, { timeout: 30000 })
            .catch(() => { flushed = false; });
        const copies = flushed ? await storeCopies(page) : null;
        // Some browsers (headless ones) give a hidden page its frames all the same.
        const framesGiven = await page.evaluate(() => new Promise((resolve) => {
            window.requestAnimationFrame = window.velmoraGiveFrames;
            window.velmoraHeldFrames.forEach((callback) => requestAnimationFrame(callback));
            let given = 0;
            const count = () => (++given < 30 ? requestAnimationFrame(count) : resolve(given));
            requestAnimationFrame(count);
        }));
        const stillHidden = await gameState(page);
        await setHidden(page, false);
        await page.keyboard.up("ArrowUp");
        await page.keyboard.down("ArrowUp");
        await page.waitForTimeout(700);
        const shown = await gameState(page);
        await page.keyboard.up("ArrowUp");
        if (process.env.VELMORA_WEB_TEST_VERBOSE) {
            console.log(JSON.stringify({ opened, driving, lastShown, hidden, stillHidden, shown }));
        }
        const faults = [];
        if (distance(carCentre(driving), carCentre(opened)) < 1) {
            faults.push("the up arrow does not drive the car");
        }
        if (hidden.animating || !hidden.paused) {
            faults.push("hiding the page, with no frame given, does not pause the game");
        }
        if (!flushed) {
            faults.push("hiding the page, with no frame given, does not copy the store to IndexedDB");
        } else {
            const files = Object.keys(copies.inPage);
            const stale = files.filter((path) => copies.kept[path] !== copies.inPage[path]);
            if (files.length === 0 || stale.length > 0) {
                faults.push(`IndexedDB does not hold the store as the page has it (${files.length} ` +
                    `files, differing: ${stale.join(", ") || "none"})`);
            }
        }
        if (stillHidden.animating || stillHidden.frames !== lastShown.frames ||
            distance(carCentre(stillHidden), carCentre(lastShown)) > 0) {
            faults.push(`the game ran ${stillHidden.frames - lastShown.frames} steps in ` +
                `${framesGiven} animation frames of the hidden page`);
        }
        if (!shown.animating || shown.paused || shown.frames <= stillHidden.frames ||
            distance(carCentre(shown), carCentre(stillHidden)) < 1) {
            faults.push(`shown again the game does not play on (${JSON.stringify(shown)})`);
        }
        faults.forEach((fault) => fail(`background: ${fault}`));
        if (faults.length === 0) {
            console.log("web-test: background: the hidden page pauses the game and keeps the store " +
                `in IndexedDB without a frame, runs no step in ${framesGiven} frames given while ` +
                "hidden, and plays on when shown");
        }
        await context.close();
    }

    // Fingers on a touch screen: one holds the pedal pushed while another turns the wheel, and
    // the car drives and turns as it does in the window.
    {
        const context = await browser.newContext({ viewport: { width: 800, height: 480 }, hasTouch: true });
        const page = await context.newPage();
        await openLevel(page, "size=800x480&level=1-1");
        const cdp = await context.newCDPSession(page);
        const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
            type, touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })) });
        const pedal = await elementCentre(page, "accObject.png");
        const wheel = await elementCentre(page, "steerObject.png");
        const opened = await gameState(page);
        const pedalAt = [1, pedal.x, pedal.y];
        await touch("touchStart", [pedalAt]);
        for (let step = 1; step <= 6; ++step) {
            pedalAt[2] = pedal.y - step * 10;
            await touch("touchMove", [pedalAt]);
            await page.waitForTimeout(20);
        }
        await page.waitForTimeout(300);
        const pushed = await gameState(page);
        const pushedKnob = await elementCentre(page, "accObject.png");
        // The second finger takes the wheel's rim above its middle and goes round a quarter.
        const radius = 30;
        await touch("touchStart", [pedalAt, [2, wheel.x, wheel.y - radius]]);
        for (let step = 1; step <= 9; ++step) {
            const angle = (step / 9) * (Math.PI / 2);
            await touch("touchMove", [pedalAt,
                [2, wheel.x + radius * Math.sin(angle), wheel.y - radius * Math.cos(angle)]]);
            await page.waitForTimeout(20);
        }
        const heldKnob = await elementCentre(page, "accObject.png");
        await page.waitForTimeout(300);
        const turning = await gameState(page);
        await touch("touchEnd", []);
        await page.waitForTimeout(500);
        const restKnob = await elementCentre(page, "accObject.png");
        if (process.env.VELMORA_WEB_TEST_VERBOSE) {
            console.log(JSON.stringify({ pedal, wheel, opened, pushed, pushedKnob, heldKnob, turning, restKnob }));
        }
        const aspect = (state) => state.level.car[2] / state.level.car[3];
        const faults = [];
        if (pushedKnob.y > pedal.y - 5) faults.push("the pedal does not follow the finger");
        if (distance(carCentre(pushed), carCentre(opened)) < 1) {
            faults.push("a finger pushing the pedal does not drive the car");
        }
        if (Math.abs(heldKnob.y - pushedKnob.y) > 1) {
            faults.push("the pedal let go when a second finger took the wheel");
        }
        if (turning.level.crashes > 0) faults.push("the car crashed before it could be seen turning");
        if (distance(carCentre(turning), carCentre(pushed)) < 1 ||
            Math.abs(aspect(turning) - aspect(pushed)) < 0.05) {
            faults.push("the car does not drive on and turn under two fingers " +
                `(${JSON.stringify(pushed.level.car)} then ${JSON.stringify(turning.level.car)})`);
        }
        if (Math.abs(restKnob.y - pedal.y) > 1) faults.push("the pedal stays pushed once the fingers lift");
        faults.forEach((fault) => fail(`touch: ${fault}`));
        if (faults.length === 0) {
            console.log("web-test: touch: one finger holds the pedal while another turns the wheel");
        }
        await context.close();
    }

    // The store: a fresh page has no stars, the demo earns level 1's three, and a reload shows
    // them on the level selection.
    const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
    const page = await context.newPage();
    const before = await play(page, "size=800x480&script=first-level-stars");
    if (before.code !== 3) {
        fail(`store: a fresh page shows level 1's stars already (exit ${before.code})`);
    }
    const demo = await play(page, "size=800x480&script=first-level");
    if (demo.code !== 0) fail(`store: the demo ended with ${demo.code}`);
    await waitForStorage(page).catch(() => fail("store: the store never reached IndexedDB"));
    const after = await play(page, "size=800x480&script=first-level-stars");
    if (after.code !== 0) {
        fail(`store: after a reload level 1's stars are gone (exit ${after.code}):\n  ` +
            after.lines.slice(-8).join("\n  "));
    } else {
        console.log("web-test: store: level 1's three stars survive a reload");
    }
    await context.close();

    // The page as a person opens it: the canvas fills the window, and follows it when it
    // changes shape.
    const shown = await browser.newContext({ viewport: { width: 800, height: 480 } });
    const person = await shown.newPage();
    await person.goto(`${options.url}velmora.html`);
    await person.waitForFunction(() => window.Module && Module.velmoraStorage &&
        Module.velmoraStorage.ready, null, { timeout: 60000 });
    // The splash and the way into the main menu take a few seconds of the game's time.
    await person.waitForTimeout(6000);
    if (options.screenshot) {
        await person.screenshot({ path: options.screenshot });
        console.log(`web-test: the page as a person opens it: ${options.screenshot}`);
    }
    const canvasSize = () => person.evaluate(() => {
        const canvas = document.getElementById("canvas");
        return `${canvas.width}x${canvas.height}`;
    });
    for (const [width, height] of [[800, 480], [1280, 540], [640, 480]]) {
        await person.setViewportSize({ width, height });
        await person.waitForTimeout(500);
        const size = await canvasSize();
        if (size !== `${width}x${height}`) {
            fail(`a window of ${width}x${height} has a canvas of ${size}`);
        }
    }
    console.log("web-test: the canvas follows the window from 5:3 to 21:9 and 4:3");
    await shown.close();
} finally {
    await browser.close();
}
timings.forEach((line) => console.log(`web-test: frame time ${line}`));
if (failures.length > 0) {
    console.log(`web-test: ${failures.length} failure(s)`);
    process.exit(1);
}
console.log("web-test: the page plays the demo, every screen and every stored drive as the native runs " +
    "do, pauses when hidden, drives by fingers and keeps its stars");
