#!/usr/bin/env python3
"""Writes the site that find in files is measured on: 10,000 pages of about 50 KB (500 MB in all)
in 100 folders of 100, in the encodings and line breaks sites have (Windows-1252 and UTF-8, CR LF
and LF). Every tenth page (1,000 of them) holds the word "lanterna" a few times; no other holds it.

    gen_site.py FOLDER [PAGES]

Writes nothing when FOLDER already holds the site this version of the script writes (its stamp)."""
import hashlib
import os
import random
import sys

WORD = "lanterna"
PAGE_BYTES = 50 * 1024

WORDS = ("a edição de páginas é simples escreva marque e salve o texto da loja tem preço "
         "taxa entrega cliente pedido produto catálogo promoção atenção informação "
         "contato endereço telefone horário funcionamento segunda sexta sábado domingo "
         "notícia artigo autor data categoria comentário resposta pergunta ajuda").split()


def paragraph(rng):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(12, 40)))


def page(index, rng):
    utf8 = index % 3 == 0
    crlf = index % 2 == 0
    lines = ["<!DOCTYPE html>", "<html lang=\"pt-BR\">", "<head>",
             "<meta charset=\"utf-8\">" if utf8 else "<meta charset=\"windows-1252\">",
             f"<title>Página {index}</title>", "<link rel=\"stylesheet\" href=\"../site.css\">",
             "</head>", "<body>", f"<h1>Página {index}</h1>"]
    size = 0
    has_word = index % 10 == 0
    while size < PAGE_BYTES - 200:
        text = paragraph(rng)
        if has_word and rng.random() < 0.01:
            text += f" {WORD}"
        line = f"<p class=\"texto\">{text}</p>" if rng.random() < 0.8 else \
            f"<table><tr><td>{rng.choice(WORDS)}</td><td>R$ {rng.randint(1, 999)},00</td></tr></table>"
        lines.append(line)
        size += len(line) + 2
    if has_word:
        lines.append(f"<p>Fim da página com a {WORD}.</p>")
    lines += ["</body>", "</html>", ""]
    text = ("\r\n" if crlf else "\n").join(lines)
    return text.encode("utf-8" if utf8 else "cp1252")


def main():
    folder = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    with open(__file__, "rb") as me:
        stamp = hashlib.sha256(me.read() + str(pages).encode()).hexdigest()
    stamp_file = os.path.join(folder, ".stamp")
    if os.path.exists(stamp_file) and open(stamp_file).read() == stamp:
        return
    rng = random.Random(2027)
    for index in range(pages):
        sub = os.path.join(folder, f"secao{index // 100:02d}")
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, f"pagina{index:05d}.html"), "wb") as out:
            out.write(page(index, rng))
    with open(os.path.join(folder, "site.css"), "w") as css:
        css.write("p.texto { margin: 0 }\n")
    with open(stamp_file, "w") as out:
        out.write(stamp)


if __name__ == "__main__":
    main()
