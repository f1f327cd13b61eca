#pragma once
#include <QIcon>
#include <QPixmap>

// Artwork of the message dialog, drawn at run time (no image files).

// The status pictures, by their index: 0 caution, 1 error, 2 question,
// 3 information, 4 completed, 5 wait, 6 password, 7 value entry.
enum class FiguraMensagem { Cuidado, Erro, Pergunta, Informacao, Concluido, Aguarde, Senha, Valor };
QPixmap DesenhaFigura(FiguraMensagem figura, int lado = 150);

// Button glyphs and the two glyphs of the detail toggle.
enum class Glifo { Fechar, Sim, Nao, Aguarde, DetalhesVisiveis, DetalhesOcultos };
QIcon DesenhaGlifo(Glifo glifo, int lado = 20);
