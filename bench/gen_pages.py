#!/usr/bin/env python3
"""Writes the benchmark pages: hand-written style HTML in Windows-1252 with CR LF breaks, and
minified single-line pages, and UTF-8 twins of some (the same text, declared UTF-8; or its words in
Cyrillic letters, a page of mostly non-Latin script). Usage: gen_pages.py FOLDER [NAME...]; with no
NAME, every page. The same seed always gives the same bytes, so figures from different runs compare."""

import os
import random
import re
import sys

SEED = 20261216

# name -> (size in bytes, one line?)
PAGES = {
    "page-100KB.html": (100_000, False),
    "page-1MB.html": (1_000_000, False),
    "page-10MB.html": (10_000_000, False),
    "page-50MB.html": (50_000_000, False),
    "page-500MB.html": (500_000_000, False),
    "line-100KB.html": (100_000, True),
    "line-1MB.html": (1_000_000, True),
    "line-10MB.html": (10_000_000, True),
    "page-1GB.html": (1 << 30, False),
}

# name -> (the Windows-1252 page it is made from, what it is made into: UTF-8, UTF-8 with Cyrillic
# words, or the same Windows-1252 bytes with LF breaks)
TWINS = {
    "page-50MB-utf8.html": ("page-50MB.html", "utf8"),
    "page-500MB-utf8.html": ("page-500MB.html", "utf8"),
    "page-500MB-cyrillic.html": ("page-500MB.html", "cyrillic"),
    "page-500MB-lf.html": ("page-500MB.html", "lf"),
}

LATIN = "abcdefghijklmnopqrstuvwxyz"
CYRILLIC = "абцдефгхийклмнопярстувшхыз"

CRLF = "\r\n"

WORDS = """a ação acesso água além algumas ali alto ambiente ano antes aqui área artigo as às até atenção
através aula avaliação baixo bem biblioteca boa bom cabeça cada caminho campo capítulo casa caso cedo
centro cidade ciência código coisa começo como conclusão conteúdo coração crédito criança cultura da
das de depois desenvolvimento dia diferença direção disciplina do dos educação ela ele em embora
endereço enquanto entre então época equipe escola espaço está estão estudo exceção exemplo família
fácil fim forma função gestão governo grande história hoje idéia igreja informação início instituição
irmão já janela lá lado lição língua livro local lugar mãe mais manhã mão mas médico melhor mês mesmo
método mínimo módulo momento mundo música nação não nível noite nome nós nosso número o obrigação
opção órgão os ou padrão página país pão para parágrafo parte período pesquisa pessoa população por
porém posição prática prefeitura principal professor programa próximo público quadro qual quando que
questão rápido razão região relação responsável saúde seção seleção sem semana série serviço sessão
só sobre também tão tarde técnica tela texto título todo trabalho três último único união universidade
uso útil vários vez vídeo você zona índice ônibus às vezes após aí até já lá só""".split()

ENTITIES = ["&nbsp;", "&amp;", "&lt;", "&gt;", "&quot;", "&copy;", "&eacute;", "&atilde;",
            "&ccedil;", "&ordm;", "&ordf;", "&reg;", "&#8212;", "&#233;"]
PUNCTUATION = [".", ".", ".", ",", ",", ";", ":", "!", "?", " \u2013", "\u2026"]
COLOURS = ["#000080", "#800000", "#008000", "#FF0000", "#336699", "#C0C0C0", "#FFFFCC"]
NAMES = ["Conceição", "João", "Sebastião", "Inês", "Marília", "Antônio", "Lúcia", "André"]


def sentence(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(5, 18))]
    words[0] = words[0].capitalize()
    if rng.random() < 0.25:
        words[rng.randrange(len(words))] = rng.choice(ENTITIES)
    if rng.random() < 0.15:
        i = rng.randrange(len(words))
        words[i] = "<b>" + words[i] + "</b>" if rng.random() < 0.5 else "<i>" + words[i] + "</i>"
    if rng.random() < 0.1:
        words.insert(rng.randrange(len(words)), "\u201c" + rng.choice(NAMES) + "\u201d")
    return " ".join(words) + rng.choice(PUNCTUATION)


def wrapped(text, indent, width):
    """Breaks text into lines of about `width` characters, as a hand-written page is."""
    lines, line = [], indent
    for word in text.split(" "):
        if len(line) + len(word) > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += word + " "
    if line.strip():
        lines.append(line.rstrip())
    return lines


def paragraph(rng):
    text = " ".join(sentence(rng) for _ in range(rng.randint(2, 7)))
    if rng.random() < 0.3:
        text += ' Veja <a href="pagina%d.html#secao%d">mais informações</a>.' % (
            rng.randrange(100), rng.randrange(20))
    align = ' align="justify"' if rng.random() < 0.3 else ""
    return wrapped("<p%s>%s</p>" % (align, text), "", rng.choice([72, 80, 100]))


def heading(rng):
    level = rng.choice([1, 2, 2, 3, 3, 4])
    words = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 6))).capitalize()
    return ['<h%d><a name="s%d">%s</a></h%d>' % (level, rng.randrange(10_000), words, level)]


def table(rng):
    columns = rng.randint(2, 5)
    lines = ['<table border="%d" cellpadding="2" cellspacing="0" width="%d%%">' % (
        rng.randint(0, 2), rng.choice([60, 80, 100]))]
    lines.append("  <tr bgcolor=\"%s\">" % rng.choice(COLOURS))
    for _ in range(columns):
        lines.append("    <th>%s</th>" % rng.choice(WORDS).capitalize())
    lines.append("  </tr>")
    for _ in range(rng.randint(2, 14)):
        lines.append("  <tr>")
        for c in range(columns):
            if c == 0:
                cell = rng.choice(NAMES)
            elif rng.random() < 0.3:
                cell = "R$&nbsp;%d,%02d" % (rng.randrange(5000), rng.randrange(100))
            else:
                cell = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 5)))
            lines.append('    <td valign="top">%s</td>' % cell)
        lines.append("  </tr>")
    lines.append("</table>")
    return lines


def listing(rng):
    ordered = rng.random() < 0.4
    kind = ('<ol type="%s">' % rng.choice("1AaIi")) if ordered else (
        '<ul type="%s">' % rng.choice(["disc", "square", "circle"]))
    lines = [kind]
    for _ in range(rng.randint(2, 10)):
        lines.extend(wrapped("<li>" + sentence(rng), "  ", 90))
    lines.append("</ol>" if ordered else "</ul>")
    return lines


def comment(rng):
    return ["<!-- %s -->" % " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 12)))]


def extras(rng):
    choice = rng.randrange(4)
    if choice == 0:
        return ['<hr size="%d" width="%d%%" noshade>' % (rng.randint(1, 4), rng.choice([50, 80, 100]))]
    if choice == 1:
        return ['<p align="center"><img src="imagens/foto%03d.jpg" width="%d" height="%d" alt="%s"></p>' % (
            rng.randrange(1000), rng.randrange(80, 640), rng.randrange(60, 480), rng.choice(WORDS))]
    if choice == 2:
        return ['<font face="Arial" color="%s" size="%d">%s</font><br>' % (
            rng.choice(COLOURS), rng.randint(1, 5), sentence(rng))]
    # A small inline picture: a long run without spaces, as minified pages often carry.
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    data = "".join(rng.choice(alphabet) for _ in range(rng.randrange(200, 1800)))
    return ['<img alt="" src="data:image/png;base64,%s=">' % data]


KINDS = [(paragraph, 10), (heading, 2), (table, 3), (listing, 3), (comment, 2), (extras, 2)]


def block(rng):
    """A section of a page: a few elements, as lines without breaks."""
    kinds = [k for k, weight in KINDS for _ in range(weight)]
    lines = []
    for _ in range(rng.randint(3, 8)):
        lines.extend(rng.choice(kinds)(rng))
        if rng.random() < 0.5:
            lines.append("")
    return lines


def head(title):
    return ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', "<html>", "<head>",
            '<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">',
            "<title>%s</title>" % title, "</head>", '<body bgcolor="#FFFFFF" text="#000000">', ""]


FOOT = ["</body>", "</html>", ""]


def minified(lines):
    """One line: breaks and indentation gone, a space kept only between words."""
    out = []
    for line in lines:
        line = line.strip()
        if not line:
            continue
        if out and not out[-1].endswith(">") and not line.startswith("<"):
            out.append(" ")
        out.append(line)
    return "".join(out)


def encode(lines, one_line):
    text = minified(lines) if one_line else CRLF.join(lines)
    return text.encode("cp1252")


def filler(rng, size):
    """Exactly `size` bytes of text to close a page at its nominal size."""
    text = ""
    while len(text) < size:
        text += sentence(rng) + " "
    return text[:size].encode("cp1252")


def write_page(path, size, one_line):
    rng = random.Random("%d:%s" % (SEED, os.path.basename(path)))
    # A pool of sections drawn again and again keeps 500 MB fast to write; a numbered heading
    # before each keeps the page from repeating itself exactly.
    pool = [encode(block(rng), one_line) + (b"" if one_line else CRLF.encode()) for _ in range(300)]
    top = encode(head("Relatório de atividades"), one_line) + (b"" if one_line else CRLF.encode())
    bottom = encode(FOOT, one_line)
    written = 0
    with open(path + ".part", "wb") as out:
        out.write(top)
        written += len(top)
        section = 0
        batch = []
        while True:
            section += 1
            mark = ("<h2>Seção %d</h2>" % section).encode("cp1252") + (b"" if one_line else CRLF.encode())
            piece = mark + rng.choice(pool)
            if written + len(piece) + len(bottom) > size:
                break
            batch.append(piece)
            written += len(piece)
            if len(batch) >= 4096:
                out.write(b"".join(batch))
                batch = []
        out.write(b"".join(batch))
        rest = size - written - len(bottom)
        out.write(filler(rng, rest))
        out.write(bottom)
    os.replace(path + ".part", path)


TO_CYRILLIC = str.maketrans(LATIN, CYRILLIC)
MARKUP = re.compile(r"(<[^>]*>?|&[#a-zA-Z0-9]*;?)")


def to_cyrillic(line):
    """The text between tags in Cyrillic letters; tags, attributes and entities stay as they are."""
    parts = MARKUP.split(line)
    return "".join(part if i % 2 else part.translate(TO_CYRILLIC) for i, part in enumerate(parts))


def write_twin(folder, name):
    source, kind = TWINS[name]
    path = os.path.join(folder, name)
    if os.path.exists(path) and os.path.getsize(path) > 0:
        return
    size, one_line = PAGES[source]
    source_path = os.path.join(folder, source)
    if not (os.path.exists(source_path) and os.path.getsize(source_path) == size):
        write_page(source_path, size, one_line)
    with open(source_path, "rb") as pin, open(path + ".part", "wb") as out:
        for raw in pin:
            if kind == "lf":
                out.write(raw.replace(b"\r\n", b"\n"))
                continue
            line = raw.decode("cp1252").replace("charset=windows-1252", "charset=utf-8")
            if kind == "cyrillic":
                line = to_cyrillic(line)
            out.write(line.encode("utf-8"))
    os.replace(path + ".part", path)
    print("wrote %s (%d bytes)" % (path, os.path.getsize(path)))


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: gen_pages.py FOLDER [NAME...]")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    names = sys.argv[2:] or list(PAGES) + list(TWINS)
    for name in names:
        if name in TWINS:
            write_twin(folder, name)
            continue
        size, one_line = PAGES[name]
        path = os.path.join(folder, name)
        if os.path.exists(path) and os.path.getsize(path) == size:
            continue
        write_page(path, size, one_line)
        print("wrote %s (%d bytes)" % (path, size))


if __name__ == "__main__":
    main()
