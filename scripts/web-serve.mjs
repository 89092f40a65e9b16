// Serves a folder on 127.0.0.1 for the web page: `node web-serve.mjs FOLDER PORT`. Only files
// inside the folder are served; port 0 takes a free one. Prints "serving http://127.0.0.1:PORT/"
// once it listens.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const [folderArgument, portArgument = "8060"] = process.argv.slice(2);
if (!folderArgument) {
    console.error("web-serve: usage: node web-serve.mjs FOLDER [PORT]");
    process.exit(2);
}
const folder = resolve(folderArgument);
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
};

const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(folder, path === "/" ? "/velmora.html" : path));
    let stat = null;
    try {
        stat = file.startsWith(folder + sep) ? statSync(file) : null;
    } catch {
        stat = null;
    }
    if (!stat || !stat.isFile()) {
        response.writeHead(404, { "Content-Type": "text/plain" });
        response.end("not found\n");
        return;
    }
    response.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
    });
    createReadStream(file).pipe(response);
});
server.listen(Number(portArgument), "127.0.0.1", () => {
    console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
