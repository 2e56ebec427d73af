// The web site in a real browser: every page the game opens is loaded from a
// loopback server in headless Chromium, at a phone's width and a desktop's,
// and must load whole, with no request to any other host, no console error,
// no broken link inside the site, its Persian web font and a heading that
// reads back joined and right to left. Screenshots of every page go to
// SITE_SHOTS for a person to look at.
//
// Environment: SITE_FACTS, a JSON file from site_facts (the addresses the game
// opens, the categories); SITE_SHOTS, the folder for the screenshots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';
import { comparable, inkPieces, ocrPersianLine } from './read_heading.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const siteRoot = path.join(repo, 'site');
const facts = JSON.parse(readFileSync(process.env.SITE_FACTS, 'utf8'));
const shots = process.env.SITE_SHOTS;
mkdirSync(shots, { recursive: true });

const widths = [
    { name: 'phone', width: 390, height: 844 },
    { name: 'desktop', width: 1280, height: 800 },
];

// The game's addresses are on the published site; here the same paths are
// asked of the loopback server.
const pages = facts.addresses.map((address) => {
    const url = new URL(address);
    assert.equal(url.origin, new URL(facts.addresses[0]).origin, 'every address is on the one site');
    const name = url.pathname.replace(/^\/|\/$/g, '').replace(/\//g, '-') || 'home';
    return { address, path: address.slice(url.origin.length) || '/', name };
});

let server;
let browser;
const foreignRequests = [];

before(async () => {
    server = await serveSite(siteRoot);
    browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function openPage(path, viewport, deviceScaleFactor = 1) {
    const context = await browser.newContext({ viewport, deviceScaleFactor, locale: 'fa-IR' });
    // Only the loopback server may be asked for anything.
    await context.route('**/*', (route) => {
        const url = route.request().url();
        if (url.startsWith(server.origin + '/'))
            return route.continue();
        foreignRequests.push(url);
        return route.abort('blockedbyclient');
    });
    const page = await context.newPage();
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`failed: ${request.url()} ${request.failure()?.errorText}`));
    page.on('response', (response) => {
        if (response.status() >= 400)
            problems.push(`${response.status()}: ${response.url()}`);
    });
    const response = await page.goto(server.origin + path, { waitUntil: 'load' });
    await page.evaluate(() => document.fonts.ready);
    return { context, page, response, problems };
}

async function internalLinks(page) {
    return page.evaluate((origin) => {
        const targets = [
            ...[...document.querySelectorAll('a[href]')].map((a) => a.href),
            ...[...document.querySelectorAll('link[href]')].map((link) => link.href),
            ...[...document.querySelectorAll('img[src]')].map((img) => img.src),
        ];
        return [...new Set(targets.filter((target) => target.startsWith(origin + '/')))];
    }, server.origin);
}

// A link inside the site leads to a page that exists, and to the part of it
// that its fragment names.
async function checkLink(target) {
    const response = await fetch(target, { redirect: 'follow' });
    assert.equal(response.status, 200, `${target} answers`);
    const hash = new URL(target).hash.slice(1);
    if (hash) {
        const html = await response.text();
        assert.ok(html.includes(`id="${decodeURIComponent(hash)}"`), `${target}: the page has the part #${hash}`);
    }
}

for (const { address, path: pagePath, name } of pages) {
    describe(`the page the game opens at ${address}`, () => {
        for (const viewport of widths) {
            test(`loads whole at ${viewport.name} width (${viewport.width} px)`, async () => {
                const { context, page, response, problems } = await openPage(pagePath, viewport);
                try {
                    assert.equal(response.status(), 200);
                    await page.screenshot({ path: path.join(shots, `${name}-${viewport.width}.png`), fullPage: true });
                    assert.deepEqual(problems, []);

                    const shape = await page.evaluate(() => {
                        const h1 = document.querySelector('h1');
                        const range = document.createRange();
                        range.selectNodeContents(h1);
                        const text = range.getBoundingClientRect();
                        const box = h1.getBoundingClientRect();
                        return {
                            lang: document.documentElement.lang,
                            dir: document.documentElement.dir,
                            headingDirection: getComputedStyle(h1).direction,
                            headingRightGap: box.right - text.right,
                            headingLeftGap: text.left - box.left,
                            webFontLoaded: [...document.fonts].some(
                                (face) => face.family.replace(/"/g, '') === 'Noto Sans Arabic Site' && face.status === 'loaded'),
                            pageWidth: document.documentElement.scrollWidth,
                            windowWidth: window.innerWidth,
                            brokenImages: [...document.images].filter((img) => !img.complete || img.naturalWidth === 0)
                                .map((img) => img.src),
                        };
                    });
                    assert.equal(shape.lang, 'fa');
                    assert.equal(shape.dir, 'rtl');
                    assert.equal(shape.headingDirection, 'rtl');
                    assert.ok(shape.headingRightGap < 1 && shape.headingLeftGap >= 0,
                              `the heading starts at the right (${JSON.stringify(shape)})`);
                    assert.ok(shape.webFontLoaded, 'the Persian web font of the site is loaded');
                    assert.ok(shape.pageWidth <= shape.windowWidth,
                              `nothing sticks out sideways: ${shape.pageWidth} px wide in ${shape.windowWidth} px`);
                    assert.deepEqual(shape.brokenImages, []);

                    for (const target of await internalLinks(page))
                        await checkLink(target);
                } finally {
                    await context.close();
                }
            });
        }

        test('its heading is drawn joined and right to left', async (t) => {
            // Twice the pixels make the dots of letters such as ژ and پ clear to the reader.
            const { context, page } = await openPage(pagePath, widths[1], 2);
            try {
                const heading = page.locator('h1');
                const expected = await heading.innerText();
                const draw = async (fault, spoil) => {
                    await heading.evaluate((h1, text) => { h1.removeAttribute('style'); h1.textContent = text; }, expected);
                    if (spoil)
                        await heading.evaluate(spoil);
                    const file = path.join(shots, `${name}-heading${fault ? '-' + fault : ''}.png`);
                    await heading.screenshot({ path: file });
                    return file;
                };
                const asShown = await draw();
                // The same letters kept apart by a non-joiner, and laid out left to right.
                const apart = await draw('apart', (h1) => { h1.textContent = [...h1.textContent].join('\u200C'); });
                const leftToRight = await draw('left-to-right', (h1) => {
                    h1.style.direction = 'ltr';
                    h1.style.unicodeBidi = 'bidi-override';
                });

                const read = ocrPersianLine(asShown);
                assert.equal(comparable(read), comparable(expected), `OCR read "${read.trim()}" for "${expected}"`);
                assert.notEqual(comparable(ocrPersianLine(leftToRight)), comparable(expected),
                                'the same heading laid out left to right does not read back');
                const joined = inkPieces(asShown);
                const separate = inkPieces(apart);
                assert.ok(joined < separate, `joined letters: ${joined} pieces of ink, drawn apart: ${separate}`);
                t.diagnostic(`read back: "${read.trim()}"; pieces of ink: ${joined} joined, ${separate} apart`);
            } finally {
                await context.close();
            }
        });
    });
}

test('the home page lists the categories as the game has them', async () => {
    const { context, page } = await openPage('/', widths[1]);
    try {
        const rows = await page.$$eval('#category-table tbody tr', (trs) =>
            trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent.trim())));
        const persianDigits = (text) => Number(text.replace(/[۰-۹]/g, (digit) => '۰۱۲۳۴۵۶۷۸۹'.indexOf(digit)));
        assert.deepEqual(rows.map(([caption, count]) => ({ caption, words: persianDigits(count) })), facts.categories);
    } finally {
        await context.close();
    }
});

test('the word-suggestion page links to its form, and both have the game\'s categories and letters', async () => {
    const { context, page } = await openPage('/word-offer/', widths[1]);
    try {
        const link = new URL(await page.getAttribute('#offer-link', 'href'));
        assert.equal(`${link.origin}${link.pathname}`, 'https://github.com/quorindale/quorindale/issues/new');
        const template = path.join(repo, '.github/ISSUE_TEMPLATE', link.searchParams.get('template'));
        assert.ok(existsSync(template), `${template} exists`);

        // The dropdown's options are the lines "- caption" under "id: category".
        const form = readFileSync(template, 'utf8');
        const block = form.slice(form.indexOf('id: category'), form.indexOf('validations:', form.indexOf('id: category')));
        const options = [...block.matchAll(/^\s+- (.+)$/gm)].map((match) => match[1].trim());
        assert.deepEqual(options, facts.categories.map((category) => category.caption));
        assert.ok(form.includes(facts.keyboardLetters.join(' ')), 'the form lists the keyboard letters in their order');

        const letters = await page.$$eval('#letters li', (items) => items.map((item) => item.textContent));
        assert.deepEqual(letters, facts.keyboardLetters);
    } finally {
        await context.close();
    }
});

test('the home page\'s download button leads to the newest release', async () => {
    const { context, page } = await openPage('/', widths[0]);
    try {
        assert.equal(await page.getAttribute('#download', 'href'),
                     'https://github.com/quorindale/quorindale/releases/latest');
        assert.ok(await page.isVisible('#download'));
    } finally {
        await context.close();
    }
});

// On a slow phone the web font arrives after the first paint; the page must
// not move when it does (Lighthouse counted 0.13 of layout shift once).
test('the pages do not move when the web font arrives late', async () => {
    const context = await browser.newContext({ viewport: widths[0], locale: 'fa-IR', deviceScaleFactor: 2 });
    await context.route('**/*', async (route) => {
        const url = route.request().url();
        if (!url.startsWith(server.origin + '/')) {
            foreignRequests.push(url);
            return route.abort('blockedbyclient');
        }
        if (url.endsWith('.woff2'))
            await new Promise((resolve) => setTimeout(resolve, 1500));
        return route.continue();
    });
    try {
        for (const { path: pagePath } of pages) {
            const page = await context.newPage();
            await page.addInitScript(() => {
                window.layoutShift = 0;
                new PerformanceObserver((list) => {
                    for (const entry of list.getEntries()) {
                        if (!entry.hadRecentInput)
                            window.layoutShift += entry.value;
                    }
                }).observe({ type: 'layout-shift', buffered: true });
            });
            await page.goto(server.origin + pagePath, { waitUntil: 'load' });
            await page.waitForTimeout(2500);
            const shift = await page.evaluate(() => window.layoutShift);
            assert.ok(shift < 0.01, `${pagePath}: layout shift ${shift}`);
            await page.close();
        }
    } finally {
        await context.close();
    }
});

test('no page asked another host for anything', () => {
    assert.deepEqual(foreignRequests, []);
    assert.ok(server.requests.length > 0);
});
