// What a reader sees of a Persian heading: its text as Tesseract reads it
// back (letters laid out left to right read back reversed), and the number of
// separate pieces of ink (letters drawn apart make more of them than joined
// ones).
import { execFileSync } from 'node:child_process';

export function ocrPersianLine(pictureFile) {
    // Page segmentation 7: the picture is one line of text.
    return execFileSync('tesseract', [pictureFile, 'stdout', '-l', 'fas', '--psm', '7'], {
        encoding: 'utf8',
        stdio: ['ignore', 'pipe', 'ignore'],
    });
}

// The reader's letters compared by their shapes: the dots that tell apart
// letters of one shape (ب پ ت ث ن ی, ر ز ژ, ...) are what it misreads most at
// a heading's size, while a heading drawn left to right or apart changes the
// shapes and their order. The same letter also has more than one code point
// (ye, kaf, heh with hamza), and the spacing between words is not what is
// checked here.
const shapes = [
    ['بپتثنيیىئ', 'ب'],
    ['جچحخ', 'ح'],
    ['دذ', 'د'],
    ['رزژ', 'ر'],
    ['سش', 'س'],
    ['صض', 'ص'],
    ['طظ', 'ط'],
    ['عغ', 'ع'],
    ['فق', 'ف'],
    ['کكگ', 'ک'],
    ['هۀة', 'ه'],
];

export function comparable(text) {
    let letters = text.normalize('NFC').replace(/[\s\u200C\u200E\u200F\u064B-\u065F]+/g, '');
    for (const [family, shape] of shapes)
        letters = letters.replace(new RegExp(`[${family}]`, 'g'), shape);
    return letters;
}

// Pieces of dark ink that touch nowhere, counted by ImageMagick.
export function inkPieces(pictureFile) {
    const report = execFileSync('convert', [pictureFile, '-colorspace', 'gray', '-threshold', '60%',
                                            '-define', 'connected-components:verbose=true',
                                            '-connected-components', '8', 'null:'], { encoding: 'utf8' });
    return report.split('\n').filter((line) => /gray\(0\)\s*$/.test(line)).length;
}
