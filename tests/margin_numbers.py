# The line-number margin read from two screenshots (PPM) of the same window, without the numbers and
# with them: the margin is where the screen changed at the left, its numbers are the runs of rows
# with ink in it; called by indent_xvfb.sh.
import sys

def read(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maxval, each after blanks or comments
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height, most = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = data[at + 1:]
    size = 2 if most > 255 else 1  # a sample of two bytes, the high one first
    def pixel(x, y):
        at = (y * width + x) * 3 * size
        return tuple(pixels[at + k * size] for k in range(3))
    return width, height, pixel

width, height, before = read(sys.argv[1])
_, _, after = read(sys.argv[2])
changed = [(x, y) for y in range(height) for x in range(width) if before(x, y) != after(x, y)]
assert changed, "the numbers changed nothing on the screen"
left = min(x for x, _ in changed)
bottom = max(y for _, y in changed)
top = min(y for _, y in changed)
# The margin's own colour, at its foot where no number is; it ends where the text's begins.
background = after(left, bottom - 2)
right = left
while right < width and after(right, bottom - 2) == background:
    right += 1
assert 12 <= right - left <= 60, f"a margin {right - left} pixels wide"
ink = lambda colour: max(abs(a - b) for a, b in zip(colour, background)) > 40
inked = [y for y in range(top, bottom) if any(ink(after(x, y)) for x in range(left, right))]
groups = []
for y in inked:
    if groups and y - groups[-1][1] <= 1:
        groups[-1][1] = y
    else:
        groups.append([y, y])
tops = [first for first, _ in groups]
# Six lines: four short ones, the long one over several rows, the empty last one.
assert len(tops) == 6, f"{len(tops)} numbers in the margin at {tops}"
row = tops[1] - tops[0]
assert all(abs((tops[k + 1] - tops[k]) - row) <= 1 for k in range(3)), f"short lines' numbers not a row apart: {tops}"
assert tops[5] - tops[4] >= 2 * row - 1, f"the long line's further rows are not beside the margin's gap: {tops}"
# The text has ink in those further rows, where the margin has none.
text_ink = lambda y: any(max(abs(a - b) for a, b in zip(after(x, y), after(right + 2, bottom - 2))) > 40
                         for x in range(right + 1, right + 200))
assert any(text_ink(y) for y in range(tops[4] + row, tops[5] - 2)), "no wrapped row of text beside the gap"
print(f"margin {right - left} px wide, numbers at {tops}, rows {row} px apart")
