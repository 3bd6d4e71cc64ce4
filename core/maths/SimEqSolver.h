#pragma once
// MathHelper::SimEqSolver: Gauss-Jordan elimination with full pivoting over an
// augmented matrix (rows = equations; columns = unknowns, then the right-hand
// side). Rows and columns are permuted through index maps, never moved, and
// the working storage is kept between solves of the same size.

#include <cstdint>
#include <vector>

namespace TrelkEngine::MathHelper {

// Row-major float matrix with its size; the solver's input.
class FloatMatrix {
public:
    FloatMatrix() = default;
    FloatMatrix(int32_t rows, int32_t cols) : rows_(rows), cols_(cols), data_(Count(rows, cols), 0.0f) {}

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    float& operator()(int32_t r, int32_t c) { return data_[static_cast<std::size_t>(r * cols_ + c)]; }
    float operator()(int32_t r, int32_t c) const { return data_[static_cast<std::size_t>(r * cols_ + c)]; }
    const float* data() const { return data_.data(); }

private:
    static std::size_t Count(int32_t rows, int32_t cols) {
        return rows > 0 && cols > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) : 0u;
    }
    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<float> data_;
};

class SimEqSolver {
public:
    SimEqSolver() = default;
    // numUnknowns < 0 means as many unknowns as equations.
    explicit SimEqSolver(int32_t numEqs, int32_t numUnknowns = -1) { SetSize(numEqs, numUnknowns); }
    void SetSize(int32_t numEqs, int32_t numUnknowns = -1) {
        SetNumRowsColumns(numEqs, (numUnknowns < 0 ? numEqs : numUnknowns) + 1);
    }

    // The solution (one value per equation) in the solver's own array, which
    // the next solve overwrites; null for a singular system, and (logged) for
    // a matrix with fewer columns than equations + 1.
    const std::vector<float>* Solve(const FloatMatrix& m);

private:
    void SetNumRowsColumns(int32_t nr, int32_t nc);
    void Initialise(const FloatMatrix& m);
    void FindPivot(int32_t sr);
    float& At(int32_t logicalRow, int32_t logicalCol) {
        return _lm[static_cast<std::size_t>(_rm[static_cast<std::size_t>(logicalRow)] * _nc +
                                            _cm[static_cast<std::size_t>(logicalCol)])];
    }

    std::vector<float> _lm;
    int32_t _nr = 0;
    int32_t _nc = 0;
    std::vector<int32_t> _rm;
    std::vector<int32_t> _cm;
    std::vector<int32_t> _cmi;
    int32_t _pr = -1;
    int32_t _pc = -1;
    float _pv = 0.0f;
    std::vector<float> _sv;
};

}  // namespace TrelkEngine::MathHelper
