/*
 * Builds an uncompressed 24-bit BMP in memory: a 54-byte header (the 14-byte file header plus the
 * 40-byte info header), then the pixel rows. Each row is padded to a multiple of four bytes. A
 * body ellipse and a head ellipse in the coat colour are drawn over a two-part colour gradient.
 */
#include "SamplePicture.h"

namespace qv {

QByteArray sampleDogPicture(int width, int height, int coat, int shift) {
    // Rounds the row up to four bytes: width 50 needs 150 bytes and is padded to 152, while width
    // 160 needs exactly 480.
    const int rowBytes = (width * 3 + 3) & ~3;
    QByteArray bmp;
    const auto le32 = [&bmp](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [&bmp](quint16 v) {
        bmp.append(char(v & 0xFF));
        bmp.append(char(v >> 8));
    };
    bmp.append("BM");
    // File size is the header plus all padded rows.
    le32(quint32(54 + rowBytes * height));
    le32(0);
    le32(54);
    le32(40);
    le32(quint32(width));
    // A positive height means the rows are stored bottom-up, so y = 0 in the loop below is the
    // lowest row of the image.
    le32(quint32(height));
    le16(1);
    le16(24);
    le32(0);
    le32(quint32(rowBytes * height));
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    static const int coats[][3] = {{40, 30, 25}, {200, 150, 80}, {120, 70, 40}, {230, 210, 170}};
    // The second modulo keeps negative coats in range, for example -1 gives 3.
    const int* colour = coats[((coat % 4) + 4) % 4];
    // The body and head as ellipses, in proportion to the picture.
    const double horizon = height * 0.46;
    const double cx = width * 0.34 + shift, cy = height * 0.40, rx = width * 0.22, ry = height * 0.16;
    // The head ellipse is centred on the right edge of the body, shifted upwards by an eighth of
    // the height.
    const double headX = cx + rx, headY = cy + height * 0.125, headRx = width * 0.08, headRy = height * 0.09;
    for (int y = 0; y < height; ++y) { // bottom-up rows
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            if (y < horizon) { // meadow
                r = 60 + y * 60 / height;
                g = 120 + y * 80 / height;
                b = 50;
            } else { // sky
                r = 120 + int(y - horizon) * 80 / height;
                g = 170 + int(y - horizon) * 60 / height;
                b = 230;
            }
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double hx = (x - headX) / headRx, hy = (y - headY) / headRy;
            if (dx * dx + dy * dy <= 1.0 || hx * hx + hy * hy <= 1.0) {
                r = colour[0];
                g = colour[1];
                b = colour[2];
            }
            // BMP stores each pixel as blue, green, red.
            row[3 * x] = char(b);
            row[3 * x + 1] = char(g);
            row[3 * x + 2] = char(r);
        }
        bmp.append(row);
    }
    return bmp;
}

} // namespace qv
