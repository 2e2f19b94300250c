// PNG files byte by byte, for pictures no drawing tool writes on purpose: a
// 16-bit colour next to an EGA colour, palette indexes past the palette.
import zlib from "node:zlib";

// The chunk's CRC-32 (PNG's and zlib's polynomial), bit by bit: Debian 12's
// node has no zlib.crc32.
function crc32(bytes) {
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) {
        crc ^= byte;
        for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return (crc ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, data) {
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
}

// rows: each row's bytes as the colour type and depth lay them out.
export function png({ width, depth, colourType, rows, palette }) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(rows.length, 4);
    header.writeUInt8(depth, 8);
    header.writeUInt8(colourType, 9);
    const raw = Buffer.concat(rows.map((row) => Buffer.concat([Buffer.from([0]), Buffer.from(row)])));
    return Buffer.concat([
        Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
        chunk("IHDR", header),
        ...(palette ? [chunk("PLTE", Buffer.from(palette.flat()))] : []),
        chunk("IDAT", zlib.deflateSync(raw)),
        chunk("IEND", Buffer.alloc(0)),
    ]);
}

const RGB = 2;
const PALETTE = 3;

// One row of 16-bit RGB pixels, each [r, g, b] as 16-bit samples.
export function sixteenBitRgb(pixels) {
    const row = pixels.flatMap((samples) => samples.flatMap((s) => [s >> 8, s & 0xFF]));
    return png({ width: pixels.length, depth: 16, colourType: RGB, rows: [row] });
}

// An 8-bit palette picture: rows of indexes into palette ([r, g, b] each).
export function paletted(palette, rows) {
    return png({ width: rows[0].length, depth: 8, colourType: PALETTE, rows, palette });
}
