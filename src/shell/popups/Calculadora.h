#pragma once

#include "engine/Decimal.h"

#include <QString>

namespace zov::shell {

// The arithmetic of the calculator pop-up, without widgets. Buttons by index: 0 "=", 1 decimal
// separator, 2 to 11 the digits 0 to 9, 12 memory recall, 13 memory minus, 14 memory plus,
// 15 memory clear, 16 change sign, 17 percent, 18 square root, 19 clear, 20 to 23 divide,
// multiply, subtract, add (24, OK, belongs to the window).
//
// Values are zov::Decimal. The display follows the field's mask: DigitosDecimais places (grouping
// never shown), at most DigitosInteiros integer places; a value too long shows "Mask Error" and
// counts as 0. A division by zero or the square root of a negative shows an error in the display
// and leaves the calculator ready for a new number.
class Calculadora {
public:
    enum Botao : int {
        kIgual = 0,
        kSeparador = 1,
        kZero = 2,
        kMemoriaLe = 12,
        kMemoriaMenos = 13,
        kMemoriaMais = 14,
        kMemoriaLimpa = 15,
        kTrocaSinal = 16,
        kPercentual = 17,
        kRaiz = 18,
        kLimpa = 19,
        kDivide = 20,
        kMultiplica = 21,
        kSubtrai = 22,
        kSoma = 23,
    };

    static const QString kMaskError;
    static const QString kDivisaoPorZero;
    static const QString kValorInvalido;

    // Starts on the field's value with the display shaped by the mask's digit counts (a mask
    // without digits counts 12 integer places).
    void IniciaCalc(const Decimal& valor, int digitosInteiros, int digitosDecimais);
    // Presses a button; a disabled one does nothing.
    void Pressiona(int botao);
    bool Habilitado(int botao) const;

    QString Visor() const { return visor_; }
    // True while the display shows an error instead of a number.
    bool EmErro() const { return erro_; }
    // "M" while the memory holds a value above 0.
    QString Memoria() const;
    // The display's number (0 for an empty display or an error).
    Decimal NumeroDoVisor() const;
    int OperacaoPendente() const { return operacaoPendente_; }
    Decimal Acumulador() const { return acumulador_; }

private:
    void InicializaDisplay();
    void MostraValor(const Decimal& valor);
    void MostraErro(const QString& texto);
    void TrataNumeros(int digito);
    void NovoNumeroSePreciso();
    void Calcula(bool percentual);
    void Operacao(int botao);
    QString Formata(const Decimal& valor) const;
    int TamanhoFormato() const;

    Decimal valorVisor_;
    Decimal acumulador_;
    Decimal memoria_;
    int operacaoPendente_ = 0;
    bool esperaOperando_ = false;
    bool novoNumero_ = false;
    bool modoDecimal_ = false;
    int posDecimal_ = 0;
    int contaLimpa_ = 0;
    int inteiros_ = 12;
    int decimais_ = 0;
    QString visor_;
    bool erro_ = false;
};

} // namespace zov::shell
