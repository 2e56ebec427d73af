/* Reads the frames of a deal-in captured from the X server
 * (tools/frame_counter.c with FRAME_CAPTURE, the rows of the letter boxes)
 * and counts the frames that show a box only in part.
 *
 *   torn_frames CAPTURE_FILE     prints a line for each torn frame, then
 *                                "FRAMES TORN BOXES", BOXES the boxes the
 *                                last frame shows
 *
 * The first frame shows the board before any box is dealt, the last every
 * box of the word and no pencil; a box's pixels are those that differ. The paper under
 * the boxes is the same along each row, so a column at the window's left
 * edge, which no box or pencil reaches, tells it for every row. A pixel of a
 * box's frame in the last frame shows in any frame either just that, when
 * the box is drawn there, or the bare paper, when it is not; anything else
 * is the pencil over it. A column that shows a box in some of its rows and
 * the bare paper in others is a half-drawn box: the frame shows something
 * no tick ever made.
 *
 *   cc -O2 -o torn_frames tools/torn_frames.c
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { paperColumn = 1, leastEvidence = 2 };

struct Frame {
    uint32_t* pixels;
};

static uint32_t rgb(uint32_t pixel) { return pixel & 0xFFFFFFu; }

/* Bare paper in the first frame, something drawn on it in the last. */
static int isBox(const uint32_t* first, const uint32_t* last, uint32_t paper, size_t at)
{
    return rgb(first[at]) == paper && rgb(last[at]) != paper;
}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s CAPTURE_FILE\n", argv[0]);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (in == NULL) {
        perror(argv[1]);
        return 2;
    }
    uint32_t width = 0, height = 0;
    struct Frame* frames = NULL;
    size_t count = 0, room = 0;
    for (;;) {
        uint32_t header[2];
        if (fread(header, sizeof header, 1, in) != 1)
            break;
        if (count > 0 && (header[0] != width || header[1] != height)) {
            fprintf(stderr, "frames of different sizes\n");
            return 2;
        }
        width = header[0];
        height = header[1];
        const size_t bytes = (size_t)width * height * 4;
        uint32_t* pixels = malloc(bytes);
        if (pixels == NULL || fread(pixels, 1, bytes, in) != bytes) {
            free(pixels);
            break; /* a frame cut short by the program's end */
        }
        if (count == room) {
            room = room ? room * 2 : 256;
            frames = realloc(frames, room * sizeof *frames);
            if (frames == NULL)
                return 2;
        }
        frames[count++].pixels = pixels;
    }
    fclose(in);
    if (count == 0 || width <= paperColumn) {
        fprintf(stderr, "no frames captured\n");
        return 2;
    }

    const uint32_t* first = frames[0].pixels;
    const uint32_t* last = frames[count - 1].pixels;
    uint32_t* paper = malloc(height * sizeof *paper);
    /* The boxes stand side by side with a gap between their bottom edges:
     * along the row with the most of them drawn, each box is one run. */
    size_t boxes = 0, mostDrawn = 0;
    for (uint32_t y = 0; y < height; ++y) {
        paper[y] = rgb(last[(size_t)y * width + paperColumn]);
        size_t drawn = 0, runs = 0;
        for (uint32_t x = 0; x < width; ++x) {
            const int box = isBox(first, last, paper[y], (size_t)y * width + x);
            drawn += box;
            runs += box && (x == 0 || !isBox(first, last, paper[y], (size_t)y * width + x - 1));
        }
        if (drawn > mostDrawn) {
            mostDrawn = drawn;
            boxes = runs;
        }
    }

    size_t torn = 0;
    for (size_t f = 0; f < count; ++f) {
        const uint32_t* pixels = frames[f].pixels;
        int tornColumns = 0, firstColumn = -1;
        for (uint32_t x = 0; x < width; ++x) {
            int drawn = 0, bare = 0;
            for (uint32_t y = 0; y < height; ++y) {
                const size_t at = (size_t)y * width + x;
                if (!isBox(first, last, paper[y], at))
                    continue;
                const uint32_t shown = rgb(pixels[at]);
                drawn += shown == rgb(last[at]);
                bare += shown == paper[y];
            }
            if (drawn >= leastEvidence && bare >= leastEvidence) {
                if (firstColumn < 0)
                    firstColumn = (int)x;
                ++tornColumns;
            }
        }
        if (tornColumns > 0) {
            ++torn;
            printf("frame %zu of %zu: a box drawn in part, %d columns from x=%d\n", f + 1, count, tornColumns,
                   firstColumn);
        }
    }
    printf("%zu %zu %zu\n", count, torn, boxes);
    for (size_t f = 0; f < count; ++f)
        free(frames[f].pixels);
    free(frames);
    free(paper);
    return 0;
}
