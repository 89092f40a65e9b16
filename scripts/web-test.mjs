// Drives headless Chromium through the web page (scripts/web-test.sh starts it): the demo at
// each size, whose summary and screenshots must match the native headless run's, and the store
// across a reload.
//   node web-test.mjs --url http://127.0.0.1:PORT/ --native DIR --chromium PATH --out DIR
// DIR/WxH holds the native run's screenshots and DIR/WxH.summary its summary lines.
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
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
async function play(page, query) {
    const lines = [];
    const listener = (message) => {
        const text = message.text();
        lines.push(text);
        if (process.env.VELMORA_WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
    };
    page.on("console", listener);
    page.on("pageerror", (error) => lines.push(`page error: ${error.message}`));
    await page.goto(`${options.url}velmora.html?${query}`);
    let code;
    try {
        await page.waitForFunction(() => window.Module && Module.velmoraExit !== undefined, null, {
            timeout: runTimeout,
            polling: 250,
        });
        code = await page.evaluate(() => Module.velmoraExit);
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

const browser = await chromium.launch({
    executablePath: options.chromium,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--use-gl=angle",
        "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
});
const timings = [];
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
console.log("web-test: the page plays the demo as the native run does and keeps its stars");
