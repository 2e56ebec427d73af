// A static file server for site/ on the loopback address, answering as the
// static host does: a folder's index.html, and a redirect to the folder's
// address with a slash when it is asked for without one.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

async function isFolder(file) {
    try {
        return (await stat(file)).isDirectory();
    } catch {
        return false;
    }
}

export async function serveSite(root) {
    const requests = [];
    const server = createServer(async (request, response) => {
        const url = new URL(request.url, 'http://localhost');
        const answer = (status, headers = {}, body = '') => {
            requests.push({ path: url.pathname, status });
            response.writeHead(status, headers);
            response.end(body);
        };
        let file = path.join(root, decodeURIComponent(url.pathname));
        if (!file.startsWith(root))
            return answer(403);
        if (await isFolder(file)) {
            if (!url.pathname.endsWith('/'))
                return answer(301, { Location: url.pathname + '/' + url.search });
            file = path.join(file, 'index.html');
        }
        try {
            const body = await readFile(file);
            answer(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' }, body);
        } catch {
            answer(404, { 'Content-Type': 'text/plain' }, 'not found');
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return {
        origin: `http://127.0.0.1:${port}`,
        requests,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}
