#pragma once

#include <utility>
#include <vector>

namespace tavrin::testing {

// Arguments (x, y) of pow whose x^y lies very near the midpoint between two binary64 numbers,
// where a rounding test needs the most accuracy. Each group was found by a search with MPFR over
// seeded random arguments of one class (filtered by the quick double-double evaluation, then
// measured at 300 bits); the comment after each gives log2 of its distance to the midpoint in
// units in the last place.
inline const std::vector<std::pair<double, double>> HARD_POW_ARGUMENTS = {
    // x in (0, 100], y in [-50, 50]
    {0x1.30a630d61716p+5, -0x1.e300b9b02f8dfp+4},  // -30.3
    {0x1.cc321ef88a234p-1, 0x1.4f19e936db8p-1},    // -29.9
    {0x1.0198bd8ed738dp+6, 0x1.df94617a0088p+4},   // -29.8
    {0x1.906779ff17993p+5, 0x1.87881b9ef0d2ep+5},  // -29.7
    {0x1.fc1f4f2345744p+2, 0x1.2b557e43130ecp+5},  // -29.2
    {0x1.25ed8a80bff32p+5, 0x1.e0b46231835p+4},    // -29.1
    {0x1.34a9e28a11127p+6, -0x1.28bea89cf4764p+3}, // -29.1
    {0x1.38f12d23571a3p+4, -0x1.3722aa25fee5cp+5}, // -29.0
    {0x1.3ac6f8b186195p+5, -0x1.555c726a97aaap+4}, // -28.7
    {0x1.45be01a05d5f7p+6, -0x1.97aeb73d981efp+4}, // -28.6
    {0x1.7acdfd1d95769p+6, 0x1.35a35380fb904p+5},  // -28.5
    {0x1.375f3d6c9d263p+4, 0x1.486475bd9216cp+3},  // -28.4
    {0x1.56bbbd767695cp+6, -0x1.1b89cf94e7e34p+3}, // -28.3
    {0x1.596eb29682d82p+6, 0x1.bd7178ad687cp+2},   // -28.3
    {0x1.0e7d8f7e47d15p+3, -0x1.113df7fa507dp+3},  // -28.1
    {0x1.37245f4a11687p+3, 0x1.85a5a51953108p+2},  // -28.0
    {0x1.2d09036afb1e4p+4, 0x1.1d38802e9e79ep+5},  // -27.8
    {0x1.4f2ff3d9414bep+3, -0x1.53f646753bfadp+5}, // -27.6
    {0x1.596378da76ea8p+5, -0x1.5ee1c00a9d7ddp+5}, // -27.6
    {0x1.377fb7848e974p+6, -0x1.045d3070dc154p+4}, // -27.3
    {0x1.a6ef2aff71f95p+2, 0x1.86d4df81b774p+5},   // -27.2
    {0x1.155678931dfb3p+6, 0x1.395b5477b247p+4},   // -27.1
    {0x1.3563e1d30437ep+4, 0x1.de96b0e9303ccp+4},  // -27.1
    {0x1.5afbcb6385cdfp+5, 0x1.153b986cc222cp+5},  // -27.0
    {0x1.6e5e1aba3e6e6p+2, 0x1.8d1243843f76p+4},   // -27.0
    {0x1.64b0478bd261bp+6, -0x1.1b9dd7b1d08cp+3},  // -26.9
    {0x1.c8e31d15dd31cp+3, 0x1.0a7acc6fce44ap+5},  // -26.9
    {0x1.5923e20b291afp+6, -0x1.7a94746d0a568p+3}, // -26.8
    {0x1.8d0e05cf3287bp+5, 0x1.608d6225e336cp+3},  // -26.8
    {0x1.960b3994aa7fap+4, -0x1.e65ae09202bp+0},   // -26.8
    {0x1.c7bf29d3662e9p+4, 0x1.2fd80e9a227ecp+5},  // -26.8
    {0x1.1efaba8c04762p+4, 0x1.662d503d2755p+4},   // -26.7
    {0x1.54d4f2f4f6f4fp+5, -0x1.497ea2462cfbcp+4}, // -26.7
    {0x1.386fd7040de08p+4, -0x1.74ad5d717aeb4p+5}, // -26.6
    {0x1.80d55de867ec3p+6, 0x1.411a2ede0be5p+5},   // -26.6
    {0x1.b0de41a7b29c5p+4, 0x1.55443622f8496p+5},  // -26.6
    {0x1.d18666bba85fbp+4, 0x1.2d77c8585f4b8p+4},  // -26.6
    {0x1.3ae9e06128b6ep+5, -0x1.8227e1f565cfbp+5}, // -26.5
    {0x1.4c5da5884f39fp+4, 0x1.9a56bf9ea0964p+3},  // -26.4
    {0x1.243a289835598p+6, 0x1.7c15863ea0848p+5},  // -26.3
    {0x1.34bd1e287da34p+6, 0x1.74f4a3e2c9838p+2},  // -26.3
    {0x1.68568d5e03ebbp+6, -0x1.2b12b7f31acc1p+4}, // -26.3
    {0x1.7b4865e0415a4p+6, -0x1.b5e734c01ed6cp+4}, // -26.3
    {0x1.9be71ca26748p+3, 0x1.1a35589c398f4p+5},   // -26.3
    {0x1.4ecb38241a957p+6, -0x1.16d720df8f5dcp+3}, // -26.2
    {0x1.7eaccee0ff43p+6, 0x1.797f4ebe96ep+5},     // -26.2
    {0x1.1832238a7a64ap+5, -0x1.6e16ed28b03a5p+5}, // -26.1
    {0x1.52786ac89a5f7p+2, -0x1.d39b67aae25bep+4}, // -26.1
    {0x1.68f4e754c702cp+3, -0x1.50c56632035fcp+3}, // -26.1
    {0x1.c75527a0962ap+3, 0x1.d6a2dcfb3517p+4},    // -26.1
    // x in (0, 20], integral y in [-60, 60]
    {0x1.c34f8fd4223c9p+3, 0x1.4p+2},   // -31.2
    {0x1.c6e89d20c3bbcp+3, 0x1.7p+4},   // -29.7
    {0x1.c9a9d17a68033p+3, -0x1.78p+5}, // -29.5
    {0x1.a91badc9ee2a4p-2, -0x1.28p+5}, // -29.0
    {0x1.2123f5b6a6ce7p+4, 0x1.ep+3},   // -28.5
    {0x1.ca38132ee8c88p+2, -0x1.8p+2},  // -28.5
    {0x1.cdf62c1c8f609p+3, 0x1.cp+3},   // -28.1
    {0x1.3f62a47c86ca1p+4, -0x1.dp+5},  // -27.9
    {0x1.7f0bb2d3e70eep+1, 0x1.48p+5},  // -27.5
    {0x1.9cbe33a4989abp+3, -0x1.ep+4},  // -27.5
    {0x1.3846716b689dap+4, 0x1.ap+4},   // -27.4
    {0x1.7639925ecfbb1p+2, 0x1.dp+5},   // -27.4
    {0x1.a53bb33f07ee1p+3, -0x1.6p+5},  // -27.4
    {0x1.18f079aa49c7p+2, 0x1.1p+4},    // -27.3
    {0x1.b1ffb1e464a4p+1, 0x1p+3},      // -27.3
    {0x1.0f236b92febf6p+4, 0x1.08p+5},  // -27.2
    {0x1.e45d66acbc41ap+2, -0x1.48p+5}, // -27.2
    {0x1.5e8ed315e2fcdp+3, 0x1p+5},     // -27.1
    {0x1.fa88aec158219p+3, -0x1.ap+4},  // -27.1
    {0x1.f95e6734d1809p+3, -0x1.fp+4},  // -27.0
    {0x1.be701239e8f8bp+3, 0x1.ap+5},   // -26.9
    {0x1.544ca3ab24f85p+3, 0x1.38p+5},  // -26.8
    {0x1.b2f7606d11d6bp+3, 0x1.38p+5},  // -26.7
    {0x1.b7176f37ae16cp+2, -0x1.ap+5},  // -26.7
    {0x1.d8cc79c6248abp+3, -0x1.4p+4},  // -26.7
    {0x1.3733c2c081ddep+3, 0x1.cp+4},   // -26.6
    {0x1.60c3255a89664p+1, -0x1.88p+5}, // -26.6
    {0x1.8d7449d85892dp+3, 0x1.8p+1},   // -26.6
    {0x1.fa3623f036094p+1, 0x1p+3},     // -26.6
    {0x1.8a0664104c3dcp-2, -0x1.ep+5},  // -26.5
    {0x1.01d141d520fc3p+2, -0x1.88p+5}, // -26.3
    {0x1.1b984c66d4862p+4, -0x1.9p+4},  // -26.3
    {0x1.0cec7a7e9467bp+4, 0x1.78p+5},  // -26.2
    {0x1.7e8c0882c6356p+3, 0x1.8p+4},   // -26.2
    {0x1.0a8c904eb3947p+1, 0x1.cp+2},   // -26.1
    {0x1.19a1c359f8b9bp+4, -0x1.3p+5},  // -26.1
    {0x1.47dbf172b7421p+2, -0x1.7p+4},  // -26.1
    {0x1.83dee824ac6b3p+3, 0x1p+4},     // -26.1
    {0x1.18a7e87dc1931p+0, 0x1.6p+4},   // -26.0
    // x in [1, 4], |y ln x| up to 700
    {0x1.f06ff00271bd2p+1, 0x1.80367067d5a11p+4},   // -30.6
    {0x1.88273665e349ep+1, -0x1.46d98a43ea5eep+8},  // -30.1
    {0x1.e47c9f30bd17p+0, 0x1.7975f48e21737p+9},    // -29.8
    {0x1.25d3d7522acbep+1, -0x1.343f79788810ap+8},  // -29.7
    {0x1.38036d754ecb3p+1, -0x1.787be9ad5c7f7p+9},  // -29.7
    {0x1.0b15600e85c09p+1, -0x1.05c96cdd69431p+7},  // -29.6
    {0x1.4c0dd7e01dbd6p+1, -0x1.403eb5708fc13p+9},  // -29.6
    {0x1.a92cb1557ab2bp+1, -0x1.537dfa681b4dap+8},  // -29.0
    {0x1.c95e53b8d742dp+1, 0x1.21de19acf7b5dp+6},   // -28.9
    {0x1.2fce9d27e616dp+0, -0x1.b3e118224fd9dp+11}, // -28.4
    {0x1.4cd22a59c4394p+1, 0x1.820ac962b25a5p+8},   // -28.2
    {0x1.7fc53ee345218p+0, 0x1.c36871c9a0ef4p+8},   // -28.2
    {0x1.8b4b52d96cca2p+0, -0x1.c706b997557d8p+9},  // -28.2
    {0x1.a78e9fd35d0c4p+1, 0x1.fc0fa891d9b5ep+6},   // -28.1
    {0x1.d8e724d3443ddp+1, 0x1.082368d1cdb62p+7},   // -28.0
    {0x1.4329e796fef0ap+1, -0x1.6fff33a235993p+8},  // -27.9
    {0x1.e7086a43e8be2p+1, -0x1.12f05a4e9f0aap+8},  // -27.9
    {0x1.58c299bb64299p+1, 0x1.405b1404bf761p+9},   // -27.8
    {0x1.836adf6b38ccbp+1, -0x1.2e9c5eae68edp+9},   // -27.8
    {0x1.5a0a4b07e08f9p+1, -0x1.46137086f845dp+8},  // -27.7
    {0x1.6d6064700fa5dp+1, -0x1.c6bb7d832d9eep+7},  // -27.7
    {0x1.6194c2c78c989p+1, -0x1.aa9ecf6dbec7bp+8},  // -27.6
    {0x1.c2b62934c0ebcp+0, 0x1.c5556992fdab7p+8},   // -27.6
    {0x1.151823bad5aa4p+0, 0x1.7c23194afc544p+10},  // -27.4
    {0x1.ebbfaea69af9ep+1, 0x1.9a09df03abde9p+6},   // -27.4
    {0x1.4ee64d73a9b26p+1, -0x1.28afeea7036abp+8},  // -27.3
    {0x1.5b4194fc30898p+0, 0x1.bb4737161c38ap+7},   // -27.3
    {0x1.8921c9cadb5e8p+1, -0x1.28cbcf633838bp+6},  // -27.3
    {0x1.b1c1e80f1efc6p+1, 0x1.2c881ae7b21a9p+8},   // -27.3
    {0x1.2c92188e7788ep+1, -0x1.0e4a054e1019bp+9},  // -27.2
    {0x1.48957f645990bp+1, -0x1.23444dde041f5p+7},  // -27.2
    {0x1.bc4c70a383e4ap+1, 0x1.902a49d78085ep+8},   // -27.1
    {0x1.3c203794029f6p+1, 0x1.69113c337caa4p+8},   // -27.0
    {0x1.820bd633bb1cfp+1, 0x1.d2074c7bcf91fp+8},   // -26.8
    {0x1.2b19d5f4fe28ep+0, -0x1.d774e373fd486p+11}, // -26.7
    {0x1.6bd45375c96e8p+0, 0x1.9f6fc0f8ef225p+9},   // -26.6
    {0x1.fd9043a4fe71dp+1, -0x1.f200efaf5ac44p+8},  // -26.6
    {0x1.05ce0840d1ee6p+1, 0x1.cd4a86a45177bp+9},   // -26.5
    {0x1.18d63c61818d8p+1, -0x1.9f34848845042p+9},  // -26.4
    {0x1.60759311a707dp+0, -0x1.07a880f5958bap+9},  // -26.4
    {0x1.e7debefcdf0a2p+1, 0x1.d36b9569a74a6p+8},   // -26.3
    {0x1.926b093f85ca5p+1, -0x1.a90bce074a262p+8},  // -26.2
    {0x1.9d331434ec309p+1, 0x1.45f99f23d71d4p+8},   // -26.2
    {0x1.6d08ac94b4dabp+1, -0x1.16ab155744bdep+9},  // -26.1
    {0x1.a44c76e4a36b4p+1, -0x1.d744d3babfe65p+8},  // -26.1
    {0x1.bdc4c0452fcf2p+1, 0x1.e21f260fbe968p+7},   // -26.1
    {0x1.830b984031b5bp+1, -0x1.758c90572e383p+8},  // -26.0
};

} // namespace tavrin::testing
